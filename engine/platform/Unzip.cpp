/*
 * Unpacks zip archives so that the target folder gets its files only after the whole archive has
 * been read without error. A job first checks every entry name, then unpacks into a staging folder
 * inside the target, and last moves the result into place. It runs either on a worker thread or on
 * the caller's, and both ways share the same state, progress and error fields, so a new job waits
 * for the previous one to end. A separate check tells whether an archive stays within a given list
 * of folders, without unpacking it.
 */
#include "engine/platform/Unzip.h"

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <system_error>
#include <vector>
#include <zip.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// A name is safe when it is relative, has no ".." part and no backslash or drive letter
// (archives made on Windows would otherwise smuggle a separator in).
bool safeEntryName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    if (name.size() > 1 && name[1] == ':') return false;
    // Compares whole path parts, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : fs::path(name))
        if (part == "..") return false;
    return true;
}

bool isLinkEntry(zip_t* za, zip_uint64_t i) {
    zip_uint8_t os = 0;
    zip_uint32_t attr = 0;
    if (zip_file_get_external_attributes(za, i, 0, &os, &attr) != 0) return false;
    if (os != ZIP_OPSYS_UNIX) return false;
    // For entries made on Unix the upper 16 bits hold the file mode: 0xA1FF0000 shifted gives
    // 0xA1FF, octal 120777, a symbolic link. Other systems use the field differently, hence the
    // test above.
    mode_t mode = static_cast<mode_t>(attr >> 16);
    return S_ISLNK(mode);
}

// Moves every file of staging over the same place in folder; the files are complete already.
bool moveInto(const fs::path& staging, const fs::path& folder, std::string& why) {
    std::error_code ec;
    std::vector<fs::path> entries;  // listed first: renaming while iterating skips entries
    for (auto it = fs::recursive_directory_iterator(staging, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        entries.push_back(it->path());
    for (const auto& from : entries) {
        // Stops on an error from the listing or from the previous entry; entries moved before it
        // stay in place.
        if (ec) break;
        fs::path dest = folder / from.lexically_relative(staging);
        // The listing gives a folder before its contents, so the destination folder exists by the
        // time its files are renamed. Folders are merged rather than replaced, and files the
        // archive does not name are kept.
        if (fs::is_directory(from, ec)) {
            if (fs::exists(dest, ec) && !fs::is_directory(dest, ec)) fs::remove(dest, ec);
            fs::create_directories(dest, ec);
        } else {
            // A rename cannot put a file over a folder, so a folder standing in the way goes with
            // all it holds.
            if (fs::is_directory(dest, ec)) fs::remove_all(dest, ec);
            fs::rename(from, dest, ec);
        }
    }
    if (ec) why = "moving into place failed: " + ec.message();
    return !ec;
}

std::string openError(int zerr) {
    zip_error_t e;
    zip_error_init_with_code(&e, zerr);
    // Copied into a string because the text belongs to the error object freed next.
    std::string why = zip_error_strerror(&e);
    zip_error_fini(&e);
    return why;
}

}  // namespace

// Folder names come without a trailing slash. An archive with no entries passes, while an empty
// folder list refuses any entry. The scan ends at the first entry refused, which is the one named
// in why.
bool archiveWithinFolders(const fs::path& archive, const std::vector<std::string>& folders, std::string& why) {
    int zerr = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    if (!za) {
        why = archive.string() + " is not a readable archive: " + openError(zerr);
        return false;
    }
    bool within = true;
    zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count && within; ++i) {
        const char* name = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        std::string entry = name ? name : "";
        // "res/" itself is fine; a file named "res" or a folder "resx/" is not.
        within = safeEntryName(entry) && !isLinkEntry(za, static_cast<zip_uint64_t>(i)) &&
                 std::any_of(folders.begin(), folders.end(), [&](const std::string& f) {
                     return entry.size() > f.size() && entry.compare(0, f.size(), f) == 0 && entry[f.size()] == '/';
                 });
        if (!within) why = archive.string() + ": entry \"" + entry + "\" lies outside the folders it may fill";
    }
    // Closes the archive without writing anything back.
    zip_discard(za);
    return within;
}

// Blocks until a running job ends: the worker uses this object, and destroying a std::thread that
// was not joined terminates the program.
Unzipper::~Unzipper() { join(); }

void Unzipper::join() {
    if (worker_.joinable()) worker_.join();
}

// Blocks while an earlier job is still running. The fields are reset before the thread exists, so
// a caller polling the state right after this does not see the last job's result. The paths are
// captured by value, so the caller's may go away.
void Unzipper::start(const fs::path& archive, const fs::path& folder) {
    join();
    state_ = TaskState::Running;
    progress_ = 0;
    error_.clear();
    worker_ = std::thread([this, archive, folder] { run(archive, folder); });
}

// Does the same job on the calling thread and returns its result. A failure is logged here,
// whereas after start() it is found only in the state and error text.
bool Unzipper::unpackNow(const fs::path& archive, const fs::path& folder) {
    join();
    state_ = TaskState::Running;
    progress_ = 0;
    error_.clear();
    bool ok = run(archive, folder);
    if (!ok) log("[unzip] " + error_);
    return ok;
}

bool Unzipper::fail(const std::string& why) {
    // The text is set before the state; the other way round, a thread polling the state could see
    // Failed with no text yet.
    error_ = why;
    state_ = TaskState::Failed;
    return false;
}

bool Unzipper::run(fs::path archive, fs::path folder) {
    int zerr = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    if (!za) return fail(archive.string() + " is not a readable archive: " + openError(zerr));
    zip_int64_t count = zip_get_num_entries(za, 0);
    // Check every entry before writing anything.
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!name || !safeEntryName(name) || isLinkEntry(za, static_cast<zip_uint64_t>(i))) {
            std::string shown = name ? name : "?";  // owned by the archive handle
            zip_discard(za);
            return fail(archive.string() + ": refused entry \"" + shown + "\" (leaves the folder or is a link)");
        }
    }

    std::error_code ec;
    fs::create_directories(folder, ec);
    // Being inside the target normally keeps staging on the same file system, which rename needs.
    // The name depends only on the archive's, so what an interrupted run left is found and cleared
    // here.
    fs::path staging = folder / (".unzip-staging-" + archive.filename().string());
    fs::remove_all(staging, ec);
    fs::create_directories(staging, ec);
    // Creating staging would also create its parents, so this one check covers a target folder
    // that could not be made.
    if (ec) {
        zip_discard(za);
        return fail("cannot create " + staging.string() + ": " + ec.message());
    }

    // Doubles as the success flag: it stays empty until something fails, and the steps below test
    // it.
    std::string why;
    std::vector<char> buf(64 * 1024);
    for (zip_int64_t i = 0; i < count && why.empty(); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) != 0) {
            why = std::string("cannot read an entry: ") + zip_strerror(za);
            break;
        }
        std::string name = st.name;
        fs::path dest = staging / name;
        if (!name.empty() && name.back() == '/') {
            fs::create_directories(dest, ec);
            if (ec) why = "cannot create " + dest.string() + ": " + ec.message();
            continue;
        }
        // An archive need not list a folder before the files in it, or at all.
        fs::create_directories(dest.parent_path(), ec);
        zip_file_t* zf = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
        std::FILE* out = std::fopen(dest.c_str(), "wb");
        if (!zf || !out) {
            why = "cannot unpack " + name + (zf ? "" : std::string(": ") + zip_strerror(za));
        } else {
            zip_int64_t n;
            // zip_fread reports a CRC mismatch at the end of the entry, so damage is caught here.
            while ((n = zip_fread(zf, buf.data(), buf.size())) > 0) {
                if (std::fwrite(buf.data(), 1, static_cast<size_t>(n), out) != static_cast<size_t>(n)) {
                    why = "cannot write " + dest.string();
                    break;
                }
            }
            // After a failed write n is still positive, so this does not replace that message.
            if (n < 0) why = "damaged entry " + name + ": " + zip_file_strerror(zf);
        }
        if (zf) zip_fclose(zf);
        // Closing flushes what is still buffered, so a full disk may show up only here. An earlier
        // error is kept in preference.
        if (out && std::fclose(out) != 0 && why.empty()) why = "cannot write " + dest.string();
        // Progress counts compressed bytes and moves once per finished file: files of 100 and 50
        // compressed bytes take it from 0 to 100, then 150.
        if (why.empty() && (st.valid & ZIP_STAT_COMP_SIZE)) progress_ += static_cast<int64_t>(st.comp_size);
    }
    zip_discard(za);

    if (why.empty()) moveInto(staging, folder, why);
    // Files may have come in, some in part on a failure: what was missing is looked up again.
    FileUtils::filesChanged();
    // Needed after success too, since the move recreates folders and leaves the empty originals
    // here. An error in this cleanup does not fail the job.
    fs::remove_all(staging, ec);
    if (!why.empty()) return fail(archive.string() + ": " + why);
    // Set last, so Done means that the files are in place and the cleanup has been tried.
    state_ = TaskState::Done;
    return true;
}

}  // namespace engine
