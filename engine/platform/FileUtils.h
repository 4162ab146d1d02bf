// File lookup: the shipped folders, search folders, the writable folder, and reads.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    // The shipped resource folder ("res"): HG_RES_DIR when set, else the nearest "res" folder
    // beside the executable or above it (a build tree inside the source tree finds the sources').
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

    // The per-user folder that holds the store, downloads and unpacked patches.
    // Default: $XDG_DATA_HOME/herogame or ~/.local/share/herogame. Created on demand.
    const std::filesystem::path& writablePath();
    void setWritablePath(const std::filesystem::path& folder);

    // Absolute name of the first existing candidate: the writable folder's copy first, so an
    // unpacked patch wins over the shipped file. Empty when nothing matches.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

    // Whole file by lookup name or absolute path; nullopt when missing or unreadable.
    std::optional<std::string> readText(const std::string& name) const;
    std::optional<std::vector<unsigned char>> readBytes(const std::string& name) const;

    // Back to the defaults (tests).
    void reset();

private:
    FileUtils();
    std::filesystem::path resRoot_;
    std::filesystem::path writable_;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> resolutionFolders_;
};

// base/relative when the result stays inside base: relative must not be absolute and must
// not climb out with "..". nullopt otherwise. Symbolic links already inside base are followed
// when checking, so a link pointing outside is refused too.
std::optional<std::filesystem::path> safeJoin(const std::filesystem::path& base, const std::string& relative);
// True when path (after resolving "." , ".." and existing links) lies inside base.
// strict: the base itself does not count as inside.
bool isInside(const std::filesystem::path& base, const std::filesystem::path& path, bool strict = false);

}  // namespace engine
