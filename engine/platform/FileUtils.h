// File lookup: the shipped folders, search folders, the writable folder, and reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    // The shipped resource folder ("res"): HG_RES_DIR when set, else the nearest "res" folder
    // beside the executable or above it, else the one the build recorded (a build tree outside
    // the source tree).
    const std::filesystem::path& resourceRoot() const { return resRoot_; }
    // The folder holding the shipped "src" and "res" folders.
    std::filesystem::path installRoot() const { return resRoot_.parent_path(); }
    void setResourceRoot(const std::filesystem::path& res);

    // Folders tried, in order, below the writable folder and the install root. Relative entries
    // are taken below those two bases; "" is the base itself.
    void addSearchPath(const std::string& folder);
    void setSearchPaths(std::vector<std::string> folders);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    // Sub-folders tried inside every search folder before the search folder itself.
    void addResolutionFolder(const std::string& folder);
    void setResolutionFolders(std::vector<std::string> folders);

    // The app's name, which names its per-user folder; the app hands it in at start-up.
    // Until then, the name the build recorded.
    static void setAppName(const std::string& name);
    static const std::string& appName();

    // The per-user folder that holds the store, downloads and unpacked patches.
    // Default: $XDG_DATA_HOME/<app name> or ~/.local/share/<app name>. Created on demand.
    const std::filesystem::path& writablePath();
    void setWritablePath(const std::filesystem::path& folder);

    // The general lookup of a name relative to the install root, through the search and
    // resolution folders: absolute name of the first existing candidate, the writable folder's
    // copy first. Empty when nothing matches. Resources go through resourcePath instead.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

    // The resource lookup every cache and loader uses. name is relative to the shipped res/
    // folder (a leading "res/" is the same name): <writable>/res/<name> when a patch brought
    // it, else <res>/<name>. Empty when neither exists; an absolute name is taken as it is.
    std::string resourcePath(const std::string& name) const;
    // One path relative to the install root ("res/text/zh-cn.json"): the patched copy in the
    // writable folder when it is a file, and the shipped one (whether or not it exists).
    std::optional<std::filesystem::path> patchedCopy(const std::string& relative) const;
    std::optional<std::filesystem::path> shippedCopy(const std::string& relative) const;

    // Whole file by lookup name or absolute path; nullopt when missing or unreadable.
    std::optional<std::string> readText(const std::string& name) const;
    std::optional<std::vector<unsigned char>> readBytes(const std::string& name) const;

    // Back to the defaults (tests).
    void reset();

    // Moves on whenever a lookup may find what it did not: files moved into the writable folder
    // (a patch unpacked) or a change of the folders looked in. Memories of missing files are
    // good only while it stays.
    static uint64_t generation();
    static void filesChanged();

private:
    FileUtils();
    std::filesystem::path writableOrDefault() const;
    std::filesystem::path resRoot_;
    std::filesystem::path writable_;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> resolutionFolders_;
};

// base/relative when the result stays inside base: relative must not be absolute and must
// not climb out with "..". nullopt otherwise. Symbolic links already inside base are followed
// when checking, so a link pointing outside is refused too.
std::optional<std::filesystem::path> safeJoin(const std::filesystem::path& base, const std::string& relative);
// The whole file; nullopt when it cannot be opened or read.
std::optional<std::string> readFile(const std::filesystem::path& path);
// True when path (after resolving "." , ".." and existing links) lies inside base.
// strict: the base itself does not count as inside.
bool isInside(const std::filesystem::path& base, const std::filesystem::path& path, bool strict = false);

}  // namespace engine
