/*
 * Keeps the process-wide NativeSide and JsManager and implements the desktop version of the
 * former. Each instance is created on first use unless a setter has already filled its slot.
 * Downloads and unpacking follow one pattern: a start method either refuses the request and
 * remembers that in Impl or hands it to a worker object, and a getter polled afterwards turns the
 * outcome into one number. Callbacks into the client take the other direction, through the
 * main-loop queue. Operations without a desktop counterpart end in a log line.
 */
#include "tool/NativeSide.h"

#include <cctype>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/MainLoop.h"
#include "engine/platform/Download.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Unzip.h"
#include "engine/platform/UrlOpener.h"
#include "tool/JsManager.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// The slot is a local static, so it is ready even when the first call comes from the initializer
// of another static object. It stays empty until nativeSide or setNativeSide fills it.
std::shared_ptr<NativeSide>& nativeSlot() {
    static std::shared_ptr<NativeSide> s;
    return s;
}

std::shared_ptr<JsManager>& jsSlot() {
    static std::shared_ptr<JsManager> s;
    return s;
}

// Installed by jsManager when nothing else was set. The code is logged and goes no further.
class DesktopJsManager : public JsManager {
public:
    void callJS(int code) override { log("[js] callJS(" + std::to_string(code) + "): no host page on desktop"); }
};

// Relative paths are taken inside the writable folder, as a phone's native side does.
fs::path inWritable(const std::string& path) {
    fs::path p(path);
    // An absolute path comes back unchanged, so this function resolves but does not confine.
    // removeFolder, removeFile and UnzipFiles follow it with an isInside test on the path they
    // delete or write to.
    if (p.is_absolute()) return p;
    return FileUtils::instance().writablePath() / p;
}

// Folds a state and a count into the single number that callers poll. While running, 5000 stays
// 5000 and 1000000000 becomes 999999999, because the exact value would announce completion.
int64_t progressOf(TaskState state, int64_t sofar) {
    switch (state) {
        case TaskState::Done: return NativeSide::kComplete;
        case TaskState::Failed: return NativeSide::kFailed;
        case TaskState::Idle: return 0;
        case TaskState::Running: break;
    }
    // Never let a huge count read as a sentinel.
    return sofar < NativeSide::kComplete ? sofar : NativeSide::kComplete - 1;
}

// Takes only the operation's name, so the arguments of the calls that end here never reach the
// log.
void noDesktop(const char* op) { log(std::string("[native] ") + op + ": no counterpart on desktop; ignored"); }

}  // namespace

// Handler and texts are copied into the queued function, so the caller's strings may be gone by
// the time it runs. A handler set after this call does not receive the message, and with no
// handler set it is dropped silently.
void NativeSide::deliverServerData(const std::string& msg, const std::string& userId) {
    // The handler is taken now, so the callback never reaches a side destroyed meanwhile.
    postToMainLoop([h = serverData_, msg, userId] {
        if (h) h(msg, userId);
    });
}

void NativeSide::deliverBuyData(const std::string& buyType, const std::string& pluginId) {
    postToMainLoop([h = buyData_, buyType, pluginId] {
        if (h) h(buyType, pluginId);
    });
}

NativeSide& nativeSide() {
    // A reference to the slot itself, so the assignment below fills it for later calls. Nothing
    // here locks: first use and replacement belong on one thread.
    auto& s = nativeSlot();
    if (!s) s = std::make_shared<DesktopNativeSide>();
    return *s;
}

// Setting null is allowed: the next nativeSide call then builds a fresh DesktopNativeSide.
void setNativeSide(std::shared_ptr<NativeSide> side) { nativeSlot() = std::move(side); }

JsManager& jsManager() {
    auto& s = jsSlot();
    if (!s) s = std::make_shared<DesktopJsManager>();
    return *s;
}

// As with setNativeSide, null brings back the desktop default on the next jsManager call.
void setJsManager(std::shared_ptr<JsManager> manager) { jsSlot() = std::move(manager); }

// Copies the matches in the order they were made, so the result stays valid after clear.
std::vector<NativeCall> RecordingNativeSide::callsOf(const std::string& op) const {
    std::vector<NativeCall> out;
    for (const auto& c : calls_)
        if (c.op == op) out.push_back(c);
    return out;
}

struct DesktopNativeSide::Impl {
    UrlOpener opener;
    Downloader download;
    Unzipper unzip;
    // A refused request never reaches the worker object, whose own state would say nothing about
    // it. These two flags let the getters answer kFailed all the same.
    bool downloadRefused = false;
    bool unzipRefused = false;
    // The getters are polled again and again; these flags limit each failure to one log line. Each
    // start that is not refused resets its own.
    bool downloadFailLogged = false;
    bool unzipFailLogged = false;
};

DesktopNativeSide::DesktopNativeSide(UrlOpener opener) : impl_(std::make_unique<Impl>()) {
    // An empty function selects openWithDesktop; a test can pass its own function and so open
    // nothing.
    impl_->opener = opener ? std::move(opener) : UrlOpener(openWithDesktop);
}

DesktopNativeSide::~DesktopNativeSide() = default;

void DesktopNativeSide::removeFolder(const std::string& path) {
    const fs::path& writable = FileUtils::instance().writablePath();
    fs::path target = inWritable(path);
    // A server-supplied text can reach here: nothing outside the writable folder, nor the folder itself.
    if (!isInside(writable, target, true)) {
        log("[native] removeFolder refused outside the writable folder: " + path);
        return;
    }
    std::error_code ec;
    // The error_code overload reports trouble instead of throwing. A folder that is already gone
    // is no error and logs nothing.
    fs::remove_all(target, ec);
    if (ec) log("[native] removeFolder " + path + ": " + ec.message());
}

// The endpoint is left unnamed because the desktop does not use it.
void DesktopNativeSide::removeFile(const std::string& path, const std::string&) {
    const fs::path& writable = FileUtils::instance().writablePath();
    fs::path target = inWritable(path);
    if (!isInside(writable, target, true)) {
        log("[native] removeFile refused outside the writable folder: " + path);
        return;
    }
    std::error_code ec;
    // fs::remove would also delete an empty folder, hence this test. symlink_status does not
    // follow links, so a link to a folder counts as a file and only the link is removed.
    if (fs::is_directory(fs::symlink_status(target, ec))) {
        log("[native] removeFile refused a folder: " + path);
        return;
    }
    // remove sets ec anew, so whatever the status query left in it is not logged.
    fs::remove(target, ec);
    if (ec) log("[native] removeFile " + path + ": " + ec.message());
}

void DesktopNativeSide::downZipFileBuyUrl(const std::string& url, const std::string& fileName) {
    // Comes before the checks, so even a refused request ends the previous download. The refusal
    // flag is cleared with it; otherwise one refusal would make getDownLen report failure for
    // every later download.
    impl_->download.cancel();
    impl_->downloadRefused = false;
    auto target = safeJoin(FileUtils::instance().writablePath(), fileName);
    if (!target || !acceptableUrl(url)) {
        log("[native] download refused: " + url + " into " + fileName);
        impl_->downloadRefused = true;
        return;
    }
    impl_->downloadFailLogged = false;
    impl_->download.start(url, *target);
}

void DesktopNativeSide::setDownloadLimit(int64_t bytes) { impl_->download.setMaxBytes(bytes); }

int64_t DesktopNativeSide::getDownLen() {
    // Asked first: after a refusal the downloader still holds the state of an earlier request, or
    // none.
    if (impl_->downloadRefused) return kFailed;
    if (impl_->download.state() == TaskState::Failed && !impl_->downloadFailLogged) {
        impl_->downloadFailLogged = true;
        log("[native] download failed: " + impl_->download.error());
    }
    return progressOf(impl_->download.state(), impl_->download.bytesSoFar());
}

// A relative name resolves against the same writable folder that downloads go to, so the fileName
// given to downZipFileBuyUrl can be passed on here.
std::string DesktopNativeSide::getMd5ByFile(const std::string& path) { return md5OfFile(inWritable(path)); }

void DesktopNativeSide::UnzipFiles(const std::string& zipPath, const std::string& folder) {
    impl_->unzipRefused = false;
    fs::path dest = inWritable(folder);
    // removeFolder and removeFile pass a third argument to rule out the writable folder itself;
    // here it is left at its default.
    if (!isInside(FileUtils::instance().writablePath(), dest)) {
        log("[native] unzip refused outside the writable folder: " + folder);
        impl_->unzipRefused = true;
        return;
    }
    impl_->unzipFailLogged = false;
    impl_->unzip.start(inWritable(zipPath), dest);
}

// Works like getDownLen: refusal first, then one log line per failure, then the translated
// progress.
int64_t DesktopNativeSide::getUnzipLen() {
    if (impl_->unzipRefused) return kFailed;
    if (impl_->unzip.state() == TaskState::Failed && !impl_->unzipFailLogged) {
        impl_->unzipFailLogged = true;
        log("[native] unzip failed: " + impl_->unzip.error());
    }
    return progressOf(impl_->unzip.state(), impl_->unzip.progress());
}

void DesktopNativeSide::installAPK(const std::string& path) {
    // A full package is never installed from the desktop client.
    log("[native] installAPK " + path + ": packages are not installed on desktop");
}

bool DesktopNativeSide::acceptableUrl(const std::string& url) {
    std::string lower;
    for (char c : url) {
        // Without this cast a byte above 0x7f could be negative, which would fail the
        // control-character test and is undefined for tolower.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
        lower += static_cast<char>(std::tolower(u));
    }
    size_t rest;
    if (lower.rfind("http://", 0) == 0) rest = 7;
    else if (lower.rfind("https://", 0) == 0) rest = 8;
    else return false;
    return rest < url.size() && url[rest] != '/';
}

void DesktopNativeSide::openUrl(const std::string& url) {
    if (!acceptableUrl(url)) {
        log("[native] openUrl refused (http or https only): " + url);
        return;
    }
    // The opener's failure is only logged; the caller has no way to learn of it.
    if (!impl_->opener(url)) log("[native] openUrl: no link opener on this desktop for " + url);
}

// No callback is queued by these operations, so code that waits for a login result gets none from
// the desktop side.
void DesktopNativeSide::login() { noDesktop("login"); }
void DesktopNativeSide::logout() { noDesktop("logout"); }
void DesktopNativeSide::showOrHideSuspendView(int) { noDesktop("showOrHideSuspendView"); }
void DesktopNativeSide::androidBackBtu() { noDesktop("androidBackBtu"); }
void DesktopNativeSide::uploadHeroMeg(const std::string&, const std::string&, const std::string&, const std::string&,
                                      const std::string&, const std::string&, const std::string&) {
    noDesktop("uploadHeroMeg");
}
// The texts carry the session token: only the operation is logged.
void DesktopNativeSide::topUpByAnySDK(const std::array<std::string, 10>&) { noDesktop("topUpByAnySDK"); }
// Of the seven texts only the title is logged.
void DesktopNativeSide::shareByAnySDK(const std::string& title, const std::string&, const std::string&,
                                      const std::string&, const std::string&, const std::string&,
                                      const std::string&) {
    log("[native] shareByAnySDK \"" + title + "\": no sharing on desktop; ignored");
}
void DesktopNativeSide::callJavaFunc(int code) {
    log("[native] callJavaFunc(" + std::to_string(code) + "): no native hook on desktop; ignored");
}
void DesktopNativeSide::addPushMeg(const std::string& id, const std::string&, const std::string& time,
                                   const std::string& title, const std::string&, const std::string&,
                                   const std::string&, const std::string&) {
    log("[native] addPushMeg " + id + " at " + time + " \"" + title + "\": no local notices on desktop; ignored");
}
void DesktopNativeSide::passAllPushComplete(const std::string&) { noDesktop("passAllPushComplete"); }
// The analytics calls keep no state, so begin, complete and fail may come in any order here.
void DesktopNativeSide::dataEyeSetUserID(const std::string&) { noDesktop("dataEyeSetUserID"); }
void DesktopNativeSide::dataEyeHeroMegUpdata(int, const std::string&, const std::string&, const std::string&) {
    noDesktop("dataEyeHeroMegUpdata");
}
void DesktopNativeSide::dataEyeSetCoinNum(const std::string&, const std::string&) { noDesktop("dataEyeSetCoinNum"); }
void DesktopNativeSide::dataEyeGain(const std::string&, const std::string&, const std::string&, const std::string&) {
    noDesktop("dataEyeGain");
}
void DesktopNativeSide::dataEyeLost(const std::string&, const std::string&, const std::string&, const std::string&) {
    noDesktop("dataEyeLost");
}
void DesktopNativeSide::dataEyeBeginGK(const std::string&, const std::string&) { noDesktop("dataEyeBeginGK"); }
void DesktopNativeSide::dataEyeCompleteGK(const std::string&) { noDesktop("dataEyeCompleteGK"); }
void DesktopNativeSide::dataEyeFailGK(const std::string&, const std::string&) { noDesktop("dataEyeFailGK"); }
void DesktopNativeSide::dataEyeBeginTask(const std::string&, int) { noDesktop("dataEyeBeginTask"); }
void DesktopNativeSide::dataEyeCompleteTask(const std::string&) { noDesktop("dataEyeCompleteTask"); }
void DesktopNativeSide::dataEyeFailTask(const std::string&, const std::string&) { noDesktop("dataEyeFailTask"); }
void DesktopNativeSide::dataEyeTopUp(const std::string&, const std::string&, const std::string&, const std::string&,
                                     const std::string&) {
    noDesktop("dataEyeTopUp");
}

}  // namespace engine
