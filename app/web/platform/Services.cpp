// The page's versions of the desktop services it has no use for: a page never updates, unpacks
// or keeps passwords, so each is refused with its failure path rather than left out, because the
// module table links every module's code even where the web start-up creates none of them.
#include "engine/base/Log.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/Download.h"
#include "engine/platform/Unzip.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
constexpr const char* kNoDownloads = "no downloads in the web build";
constexpr const char* kNoUnpacking = "no unpacking in the web build";
}  // namespace

Downloader::~Downloader() = default;

void Downloader::cancel() {}

void Downloader::start(const std::string&, const fs::path& target) {
    target_ = target;
    bytes_ = 0;
    error_ = kNoDownloads;
    state_ = TaskState::Failed;
}

std::string md5OfFile(const fs::path&) { return {}; }

Unzipper::~Unzipper() = default;

void Unzipper::start(const fs::path&, const fs::path&) { fail(kNoUnpacking); }

bool Unzipper::unpackNow(const fs::path&, const fs::path&) {
    log(std::string("[unzip] ") + kNoUnpacking);
    return fail(kNoUnpacking);
}

bool Unzipper::fail(const std::string& why) {
    error_ = why;
    state_ = TaskState::Failed;
    return false;
}

bool archiveWithinFolders(const fs::path&, const std::vector<std::string>&, std::string& why) {
    why = kNoUnpacking;
    return false;
}

bool NoCredentialStore::save(int, const std::string&) {
    logOnce("credentials-none", "[credentials] a page keeps no passwords");
    return false;
}

std::unique_ptr<CredentialStore> createSecretServiceStore() { return nullptr; }

std::unique_ptr<CredentialStore> createCredentialStore() { return std::make_unique<NoCredentialStore>(); }

}  // namespace engine
