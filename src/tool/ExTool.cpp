/*
 * Forwards client requests to the platform's native side and, in one case, to the host page,
 * dropping those whose switch is off. Each gated method asks one of the small predicates first, so
 * the switch rules live in one place and callers need no test of their own. The object keeps no
 * state besides three references, and the switches are read afresh on each call. A dropped call
 * reports nothing back, so a caller that must know beforehand asks the same predicate.
 */
#include "tool/ExTool.h"

#include "commonData/AppData.h"
#include "tool/JsManager.h"
#include "tool/NativeSide.h"
#include "tool/JsonRead.h"

// Delegates to the three-argument constructor, so both ways of building bind the same members and
// a test can pass its own native side, host and switches.
ExTool::ExTool() : ExTool(engine::nativeSide(), engine::jsManager(), APP_DATA) {}
// All three are kept as references, not copies, so they must outlive this object.
ExTool::ExTool(engine::NativeSide& native, engine::JsManager& host, const AppData& config)
    : native_(native), host_(host), config_(config) {}

bool ExTool::sdkOpen() const { return config_.IS_OPEN_SDK; }
// Two switches must agree. With IS_OPEN_SDK on and IS_XOCDE off, login() still goes through while
// topUpByAnySDK() is dropped.
bool ExTool::paymentOpen() const { return config_.IS_OPEN_SDK && config_.IS_XOCDE; }
// Independent of IS_OPEN_SDK: sharing can be on while sign-in and payment are off.
bool ExTool::shareOpen() const { return config_.ID_OPEN_SHARE && config_.IS_XOCDE; }
bool ExTool::nativePresent() const { return config_.IS_XOCDE; }
bool ExTool::analyticsOpen() const { return config_.IS_OPEN_DATAEYE; }
bool ExTool::hostPage() const { return config_.IS_H5; }

// From here to openUrl() no predicate is asked: these calls reach the native side whatever the
// switches say.
void ExTool::removeFolder(const std::string& path) { native_.removeFolder(path); }
void ExTool::removeFile(const std::string& path, const std::string& endpoint) {
    native_.removeFile(path, endpoint);
}
void ExTool::downZipFileBuyUrl(const std::string& url, const std::string& fileName) {
    native_.downZipFileBuyUrl(url, fileName);
}
void ExTool::setDownloadLimit(int64_t bytes) { native_.setDownloadLimit(bytes); }
int64_t ExTool::getDownLen() { return native_.getDownLen(); }
std::string ExTool::getMd5ByFile(const std::string& path) { return native_.getMd5ByFile(path); }
void ExTool::UnzipFiles(const std::string& zipPath, const std::string& folder) { native_.UnzipFiles(zipPath, folder); }
int64_t ExTool::getUnzipLen() { return native_.getUnzipLen(); }
void ExTool::installAPK(const std::string& path) { native_.installAPK(path); }
void ExTool::openUrl(const std::string& url) { native_.openUrl(url); }

void ExTool::login() {
    if (sdkOpen()) native_.login();
}
void ExTool::logout() {
    if (sdkOpen()) native_.logout();
}
void ExTool::showOrHideSuspendView(int show) {
    if (sdkOpen()) native_.showOrHideSuspendView(show);
}
void ExTool::androidBackBtu() {
    if (sdkOpen()) native_.androidBackBtu();
}
void ExTool::uploadHeroMeg(const std::string& userId, const std::string& roleName, const std::string& level,
                           const std::string& serverId, const std::string& zoneName) {
    // The last two arguments are fixed here, so each report sent through this method carries the
    // same pair.
    if (sdkOpen()) native_.uploadHeroMeg(userId, roleName, level, serverId, zoneName, "1", "login");
}
void ExTool::topUpByAnySDK(const std::string& a1, const std::string& a2, const std::string& a3,
                           const std::string& a4, const std::string& a5, const std::string& a6,
                           const std::string& a7, const std::string& a8, const std::string& a9,
                           const std::string& a10) {
    // The braces gather the ten texts into a single argument. They are told apart only by
    // position, so their order must stay as the caller gave it.
    if (paymentOpen()) native_.topUpByAnySDK({a1, a2, a3, a4, a5, a6, a7, a8, a9, a10});
}
void ExTool::shareByAnySDK(const std::string& title, const std::string& titleUrl, const std::string& site,
                           const std::string& siteUrl, const std::string& content) {
    if (shareOpen()) native_.shareByAnySDK(title, titleUrl, site, siteUrl, content, "", "");
}

void ExTool::callJavaFunc(int code) {
    if (nativePresent()) native_.callJavaFunc(code);
}
void ExTool::addPushMeg(const std::string& id, const std::string& pushType, const std::string& time,
                        const std::string& title, const std::string& content, const std::string& promptType,
                        const std::string& onSwitch, const std::string& group) {
    if (nativePresent()) native_.addPushMeg(id, pushType, time, title, content, promptType, onSwitch, group);
}
void ExTool::passAllPushComplete(const std::string& ext) {
    if (nativePresent()) native_.passAllPushComplete(ext);
}

void ExTool::dataEyeSetUserID(const std::string& id) {
    if (analyticsOpen()) native_.dataEyeSetUserID(id);
}
void ExTool::dataEyeHeroMegUpdata(const std::string& serverId, int gender, int level) {
    // Gender and level arrive as numbers and cross the bridge as decimal text; the leading 1 is
    // the same for each call.
    if (analyticsOpen()) native_.dataEyeHeroMegUpdata(1, serverId, std::to_string(gender), std::to_string(level));
}
void ExTool::dataEyeSetCoinNum(const std::string& name, double total) {
    // Amounts are doubles on this side and text on the native side; numText makes the conversion
    // here and in the gain, lost and top-up events.
    if (analyticsOpen()) native_.dataEyeSetCoinNum(name, numText(total));
}
void ExTool::dataEyeGain(const std::string& reason, const std::string& currency, double amount, double total) {
    if (analyticsOpen()) native_.dataEyeGain(reason, currency, numText(amount), numText(total));
}
void ExTool::dataEyeLost(const std::string& reason, const std::string& currency, double amount, double total) {
    if (analyticsOpen()) native_.dataEyeLost(reason, currency, numText(amount), numText(total));
}
void ExTool::dataEyeBeginGK(const std::string& stageId, const std::string& key) {
    if (analyticsOpen()) native_.dataEyeBeginGK(stageId, key);
}
void ExTool::dataEyeCompleteGK(const std::string& key) {
    if (analyticsOpen()) native_.dataEyeCompleteGK(key);
}
void ExTool::dataEyeFailGK(const std::string& key) {
    // The caller names only the stage key; the reason text is fixed here, as it is in
    // dataEyeFailTask().
    if (analyticsOpen()) native_.dataEyeFailGK(key, "fail");
}
void ExTool::dataEyeBeginTask(const std::string& key) {
    if (analyticsOpen()) native_.dataEyeBeginTask(key, 1);
}
void ExTool::dataEyeCompleteTask(const std::string& key) {
    if (analyticsOpen()) native_.dataEyeCompleteTask(key);
}
void ExTool::dataEyeFailTask(const std::string& key) {
    if (analyticsOpen()) native_.dataEyeFailTask(key, "打不过！");
}
void ExTool::dataEyeTopUp(const std::string& orderId, double money, const std::string& edition) {
    // Needs both gates, unlike the other analytics events. The currency is fixed, so the caller
    // passes a bare amount.
    if (analyticsOpen() && nativePresent()) native_.dataEyeTopUp(orderId, numText(money), "RMB", edition, "");
}

void ExTool::callJS(int code) {
    // The one call that goes to the host bridge instead of the native side.
    if (hostPage()) host_.callJS(code);
}
