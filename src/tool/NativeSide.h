// What a phone's native side does for the client, behind one interface: updates and files,
// links, the distribution SDK, payment, sharing, analytics, local notices and numbered hooks.
// The desktop implementation does the file work itself and only records and logs the rest;
// the recording implementation is for tests.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Long work is split into a start method that returns nothing and a getter to poll:
// downZipFileBuyUrl with getDownLen, UnzipFiles with getUnzipLen. Results that arrive on their own
// travel the other way, through the two handlers. An implementation supplies the pure virtual
// operations and calls the deliver methods when it has something to report.
class NativeSide {
public:
    // Progress sentinels of getDownLen and getUnzipLen.
    static constexpr int64_t kComplete = 1000000000;
    // Both sentinels lie above any progress value, so a result of at least kComplete means the
    // work has ended, and comparing with kFailed then tells how.
    static constexpr int64_t kFailed = 1000000001;

    using ServerDataHandler = std::function<void(const std::string& msg, const std::string& userId)>;
    using BuyDataHandler = std::function<void(const std::string& buyType, const std::string& pluginId)>;

    // Virtual so that an implementation can be destroyed through a NativeSide pointer.
    virtual ~NativeSide() = default;

    // --- updates and files ---
    virtual void removeFolder(const std::string& path) = 0;
    // endpoint: the chosen game endpoint some editions pass along; empty otherwise.
    virtual void removeFile(const std::string& path, const std::string& endpoint = "") = 0;
    // Gives no result of its own. On the desktop a refused url or file name shows up only as
    // kFailed from getDownLen.
    virtual void downZipFileBuyUrl(const std::string& url, const std::string& fileName) = 0;
    // Bytes past which the next download fails (0: no bound); a side without one ignores it.
    virtual void setDownloadLimit(int64_t) {}
    // On the desktop: 0 before any download, the bytes so far while one runs, then a sentinel.
    virtual int64_t getDownLen() = 0;
    virtual std::string getMd5ByFile(const std::string& path) = 0;
    // The desktop refuses a target folder outside the writable one, and that too is seen only by
    // polling getUnzipLen.
    virtual void UnzipFiles(const std::string& zipPath, const std::string& folder) = 0;
    virtual int64_t getUnzipLen() = 0;
    virtual void installAPK(const std::string& path) = 0;
    virtual void openUrl(const std::string& url) = 0;

    // --- distribution SDK ---
    virtual void login() = 0;
    virtual void logout() = 0;
    virtual void showOrHideSuspendView(int show) = 0;
    virtual void androidBackBtu() = 0;
    virtual void uploadHeroMeg(const std::string& userId, const std::string& roleName, const std::string& level,
                               const std::string& serverId, const std::string& zoneName, const std::string& flag,
                               const std::string& kind) = 0;
    // The texts include the session token, so an implementation should keep them out of its log.
    // Their number is fixed at ten by the type; their order is not described by it.
    virtual void topUpByAnySDK(const std::array<std::string, 10>& texts) = 0;
    virtual void shareByAnySDK(const std::string& title, const std::string& titleUrl, const std::string& site,
                               const std::string& siteUrl, const std::string& content, const std::string& extra1,
                               const std::string& extra2) = 0;
    virtual void callJavaFunc(int code) = 0;

    // --- local notices ---
    virtual void addPushMeg(const std::string& id, const std::string& pushType, const std::string& time,
                            const std::string& title, const std::string& content, const std::string& promptType,
                            const std::string& onOff, const std::string& group) = 0;
    // Takes one opaque text; neither implementation below interprets it.
    virtual void passAllPushComplete(const std::string& ext) = 0;

    // --- analytics ---
    virtual void dataEyeSetUserID(const std::string& id) = 0;
    virtual void dataEyeHeroMegUpdata(int kind, const std::string& serverId, const std::string& gender,
                                      const std::string& level) = 0;
    // Amounts and totals in this group are texts, so any formatting of numbers is done by the
    // caller.
    virtual void dataEyeSetCoinNum(const std::string& name, const std::string& total) = 0;
    virtual void dataEyeGain(const std::string& reason, const std::string& currency, const std::string& amount,
                             const std::string& total) = 0;
    virtual void dataEyeLost(const std::string& reason, const std::string& currency, const std::string& amount,
                             const std::string& total) = 0;
    // The key is the one argument shared with dataEyeCompleteGK and dataEyeFailGK, so it is what
    // ties the start of an attempt to its end.
    virtual void dataEyeBeginGK(const std::string& stageId, const std::string& key) = 0;
    virtual void dataEyeCompleteGK(const std::string& key) = 0;
    virtual void dataEyeFailGK(const std::string& key, const std::string& reason) = 0;
    // The key links this to the complete and fail calls as well, but it comes first here and
    // second in dataEyeBeginGK. Since kind is an int, swapping the two does not compile.
    virtual void dataEyeBeginTask(const std::string& key, int kind) = 0;
    virtual void dataEyeCompleteTask(const std::string& key) = 0;
    virtual void dataEyeFailTask(const std::string& key, const std::string& reason) = 0;
    virtual void dataEyeTopUp(const std::string& orderId, const std::string& money, const std::string& currency,
                              const std::string& edition, const std::string& extra) = 0;

    // --- callbacks into the client ---
    // The client's java_callBackServerData and java_callBackBuyData.
    void setServerDataHandler(ServerDataHandler h) { serverData_ = std::move(h); }
    // Passing an empty function detaches the client for later deliveries. Ones already queued
    // still hold the old handler, so whatever it captured has to stay alive until the queue has
    // run.
    void setBuyDataHandler(BuyDataHandler h) { buyData_ = std::move(h); }
    // Queue a callback for the main thread, between frames (never inside the caller's frame work).
    // Main thread only: the main-loop queue is not shared with worker threads.
    void deliverServerData(const std::string& msg, const std::string& userId);
    // Neither deliver method is virtual: each implementation reports through the same queue and
    // cannot bypass it by overriding.
    void deliverBuyData(const std::string& buyType, const std::string& pluginId);

private:
    // Private, so implementations reach the handlers only through the deliver methods.
    ServerDataHandler serverData_;
    BuyDataHandler buyData_;
};

// The one instance the client reaches; the desktop implementation unless replaced.
NativeSide& nativeSide();
// Releases the slot's hold on the previous instance. A reference obtained earlier from nativeSide
// dangles if nobody else owns that instance, so fetch it anew after a change.
void setNativeSide(std::shared_ptr<NativeSide> side);

// One recorded call: the operation's name and its arguments as text.
struct NativeCall {
    // Spelled exactly like the method, since callsOf compares it character by character.
    std::string op;
    // In the order of the method's parameters, with ints written in decimal.
    std::vector<std::string> args;
};

// Records every call. File operations answer from settable values instead of touching disk.
class RecordingNativeSide : public NativeSide {
public:
    // A view of the live record: a later call on this object can move its elements. Use callsOf
    // for a copy that stays put.
    const std::vector<NativeCall>& calls() const { return calls_; }
    std::vector<NativeCall> callsOf(const std::string& op) const;
    // Polls are recorded too, so count("getDownLen") tells how often progress was asked for.
    size_t count(const std::string& op) const { return callsOf(op).size(); }
    // Empties the record only; the settable answers below keep their values.
    void clear() { calls_.clear(); }

    // Returned as it stands, without the clamping of the desktop side. Set it to kComplete or
    // kFailed to play out the end of a download.
    int64_t downLen = 0;
    int64_t unzipLen = 0;
    // The answer for whatever path is asked about.
    std::string md5;
    int64_t downloadLimit = 0;  // as last set; not recorded as a call

    void removeFolder(const std::string& path) override { rec("removeFolder", {path}); }
    // Default arguments follow the static type of the object, so the default is repeated here to
    // match the base. An omitted endpoint is recorded as "", which keeps args at two entries.
    void removeFile(const std::string& path, const std::string& endpoint = "") override {
        rec("removeFile", {path, endpoint});
    }
    // Starting a download leaves downLen untouched; the test moves the progress itself.
    void downZipFileBuyUrl(const std::string& url, const std::string& fileName) override {
        rec("downZipFileBuyUrl", {url, fileName});
    }
    void setDownloadLimit(int64_t bytes) override { downloadLimit = bytes; }
    int64_t getDownLen() override {
        // Recorded before answering, so a polling loop adds one entry for each round.
        rec("getDownLen", {});
        return downLen;
    }
    std::string getMd5ByFile(const std::string& path) override {
        rec("getMd5ByFile", {path});
        return md5;
    }
    // Likewise leaves unzipLen as it is.
    void UnzipFiles(const std::string& zipPath, const std::string& folder) override {
        rec("UnzipFiles", {zipPath, folder});
    }
    int64_t getUnzipLen() override {
        rec("getUnzipLen", {});
        return unzipLen;
    }
    void installAPK(const std::string& path) override { rec("installAPK", {path}); }
    void openUrl(const std::string& url) override { rec("openUrl", {url}); }
    void login() override { rec("login", {}); }
    void logout() override { rec("logout", {}); }
    void showOrHideSuspendView(int show) override { rec("showOrHideSuspendView", {std::to_string(show)}); }
    void androidBackBtu() override { rec("androidBackBtu", {}); }
    void uploadHeroMeg(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                       const std::string& e, const std::string& f, const std::string& g) override {
        rec("uploadHeroMeg", {a, b, c, d, e, f, g});
    }
    void topUpByAnySDK(const std::array<std::string, 10>& t) override {
        // The ten texts become ten separate arguments, args[0] to args[9].
        rec("topUpByAnySDK", std::vector<std::string>(t.begin(), t.end()));
    }
    void shareByAnySDK(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                       const std::string& e, const std::string& f, const std::string& g) override {
        rec("shareByAnySDK", {a, b, c, d, e, f, g});
    }
    void callJavaFunc(int code) override { rec("callJavaFunc", {std::to_string(code)}); }
    // With the interface's parameter order, args[0] is the id, args[2] the time and args[3] the
    // title.
    void addPushMeg(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                    const std::string& e, const std::string& f, const std::string& g, const std::string& h) override {
        rec("addPushMeg", {a, b, c, d, e, f, g, h});
    }
    void passAllPushComplete(const std::string& ext) override { rec("passAllPushComplete", {ext}); }
    void dataEyeSetUserID(const std::string& id) override { rec("dataEyeSetUserID", {id}); }
    void dataEyeHeroMegUpdata(int kind, const std::string& s, const std::string& g, const std::string& l) override {
        rec("dataEyeHeroMegUpdata", {std::to_string(kind), s, g, l});
    }
    void dataEyeSetCoinNum(const std::string& n, const std::string& t) override { rec("dataEyeSetCoinNum", {n, t}); }
    void dataEyeGain(const std::string& r, const std::string& c, const std::string& a, const std::string& t) override {
        rec("dataEyeGain", {r, c, a, t});
    }
    void dataEyeLost(const std::string& r, const std::string& c, const std::string& a, const std::string& t) override {
        rec("dataEyeLost", {r, c, a, t});
    }
    void dataEyeBeginGK(const std::string& s, const std::string& k) override { rec("dataEyeBeginGK", {s, k}); }
    void dataEyeCompleteGK(const std::string& k) override { rec("dataEyeCompleteGK", {k}); }
    void dataEyeFailGK(const std::string& k, const std::string& r) override { rec("dataEyeFailGK", {k, r}); }
    // The int comes second, so for key "k" and kind 2 the arguments are "k" and "2".
    void dataEyeBeginTask(const std::string& k, int kind) override {
        rec("dataEyeBeginTask", {k, std::to_string(kind)});
    }
    void dataEyeCompleteTask(const std::string& k) override { rec("dataEyeCompleteTask", {k}); }
    void dataEyeFailTask(const std::string& k, const std::string& r) override { rec("dataEyeFailTask", {k, r}); }
    void dataEyeTopUp(const std::string& o, const std::string& m, const std::string& c, const std::string& e,
                      const std::string& x) override {
        rec("dataEyeTopUp", {o, m, c, e, x});
    }

private:
    // The braces at the call sites build the vector, which is then moved into the record; an empty
    // pair means a call without arguments.
    void rec(const char* op, std::vector<std::string> args) { calls_.push_back({op, std::move(args)}); }
    // Grows with each recorded call until clear.
    std::vector<NativeCall> calls_;
};

// The desktop: file work done here (confined to the writable folder), links opened with the
// desktop's opener, everything a desktop has no counterpart for logged and dropped.
class DesktopNativeSide : public NativeSide {
public:
    using UrlOpener = std::function<bool(const std::string& url)>;
    // opener: how an accepted link is opened; default runs xdg-open without a shell.
    explicit DesktopNativeSide(UrlOpener opener = {});
    // Defined in the source file, because destroying impl_ needs the complete Impl.
    ~DesktopNativeSide() override;

    // Refuses the writable folder itself as well as anything outside it.
    void removeFolder(const std::string& path) override;
    // Refuses folders, even empty ones; those are for removeFolder.
    void removeFile(const std::string& path, const std::string& endpoint = "") override;
    // One download at a time: each call cancels the one before it.
    void downZipFileBuyUrl(const std::string& url, const std::string& fileName) override;
    void setDownloadLimit(int64_t bytes) override;
    // Not a pure query: the first poll after a failure also logs the reason.
    int64_t getDownLen() override;
    std::string getMd5ByFile(const std::string& path) override;
    void UnzipFiles(const std::string& zipPath, const std::string& folder) override;
    int64_t getUnzipLen() override;
    void installAPK(const std::string& path) override;
    // Applies acceptableUrl before the opener sees the link.
    void openUrl(const std::string& url) override;

    // The operations from here down do nothing but log. The line holds just the operation's name,
    // except that shareByAnySDK adds the title, callJavaFunc the code, and addPushMeg the id, time
    // and title.
    void login() override;
    void logout() override;
    void showOrHideSuspendView(int show) override;
    void androidBackBtu() override;
    void uploadHeroMeg(const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&, const std::string&, const std::string&) override;
    void topUpByAnySDK(const std::array<std::string, 10>&) override;
    void shareByAnySDK(const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&, const std::string&, const std::string&) override;
    void callJavaFunc(int code) override;
    void addPushMeg(const std::string&, const std::string&, const std::string&, const std::string&,
                    const std::string&, const std::string&, const std::string&, const std::string&) override;
    void passAllPushComplete(const std::string&) override;
    void dataEyeSetUserID(const std::string&) override;
    void dataEyeHeroMegUpdata(int, const std::string&, const std::string&, const std::string&) override;
    void dataEyeSetCoinNum(const std::string&, const std::string&) override;
    void dataEyeGain(const std::string&, const std::string&, const std::string&, const std::string&) override;
    void dataEyeLost(const std::string&, const std::string&, const std::string&, const std::string&) override;
    void dataEyeBeginGK(const std::string&, const std::string&) override;
    void dataEyeCompleteGK(const std::string&) override;
    void dataEyeFailGK(const std::string&, const std::string&) override;
    void dataEyeBeginTask(const std::string&, int) override;
    void dataEyeCompleteTask(const std::string&) override;
    void dataEyeFailTask(const std::string&, const std::string&) override;
    void dataEyeTopUp(const std::string&, const std::string&, const std::string&, const std::string&,
                      const std::string&) override;

    // Whether openUrl accepts a link: http or https with a host, no spaces or control characters.
    static bool acceptableUrl(const std::string& url);

private:
    // Only declared here, so code that includes this header does not depend on the download and
    // unzip headers.
    struct Impl;
    // Being a unique_ptr, it also makes the class non-copyable, so a running download or unpacking
    // has a single owner.
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
