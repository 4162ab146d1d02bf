// ExTool: the client side of the native bridge. Every operation the client calls on the app's
// native side goes through here, and each group is made only under its switch of APP_DATA:
//   SDK sign-in, sign-out, floating button, back key, role report   IS_OPEN_SDK
//   payment                                                          IS_OPEN_SDK and IS_XOCDE
//   analytics                                                        IS_OPEN_DATAEYE
//   the top-up analytics event                                       IS_OPEN_DATAEYE and IS_XOCDE
//   sharing                                                          ID_OPEN_SHARE and IS_XOCDE
//   local notices, numbered hooks, skeleton models                   IS_XOCDE
//   the host page of the web build                                   IS_H5
//   updates, files and links                                         always
// A call under a switch that is off does nothing (and the reads return their "nothing" value).
#pragma once

#include <cstdint>
#include <string>

struct AppData;

namespace engine {
class JsManager;
class NativeSide;
}  // namespace engine

class ExTool {
public:
    // Defaults: the engine's native side and host bridge, and APP_DATA.
    ExTool();
    ExTool(engine::NativeSide& native, engine::JsManager& host, const AppData& config);

    // Always made.
    void removeFolder(const std::string& path);
    // Editions 1300 and 1301 pass the chosen game endpoint at server choice.
    void removeFile(const std::string& path, const std::string& endpoint = "");
    void downZipFileBuyUrl(const std::string& url, const std::string& fileName);
    void setDownloadLimit(int64_t bytes);
    int64_t getDownLen();
    std::string getMd5ByFile(const std::string& path);
    void UnzipFiles(const std::string& zipPath, const std::string& folder);
    int64_t getUnzipLen();
    void installAPK(const std::string& path);
    void openUrl(const std::string& url);

    // IS_OPEN_SDK.
    void login();
    void logout();
    void showOrHideSuspendView(int show);
    void androidBackBtu();
    void uploadHeroMeg(const std::string& userId, const std::string& roleName, const std::string& level,
                       const std::string& serverId, const std::string& zoneName);
    // IS_OPEN_SDK and IS_XOCDE.
    void topUpByAnySDK(const std::string& a1, const std::string& a2, const std::string& a3, const std::string& a4,
                       const std::string& a5, const std::string& a6, const std::string& a7, const std::string& a8,
                       const std::string& a9, const std::string& a10);
    // ID_OPEN_SHARE and IS_XOCDE; the two trailing texts are always empty.
    void shareByAnySDK(const std::string& title, const std::string& titleUrl, const std::string& site,
                       const std::string& siteUrl, const std::string& content);
    // IS_XOCDE.
    void callJavaFunc(int code);
    void addPushMeg(const std::string& id, const std::string& pushType, const std::string& time,
                    const std::string& title, const std::string& content, const std::string& promptType,
                    const std::string& onSwitch, const std::string& group);
    void passAllPushComplete(const std::string& ext = "ext");

    // IS_OPEN_DATAEYE.
    void dataEyeSetUserID(const std::string& id);
    void dataEyeHeroMegUpdata(const std::string& serverId, int gender, int level);
    void dataEyeSetCoinNum(const std::string& name, double total);
    void dataEyeGain(const std::string& reason, const std::string& currency, double amount, double total);
    void dataEyeLost(const std::string& reason, const std::string& currency, double amount, double total);
    void dataEyeBeginGK(const std::string& stageId, const std::string& key);
    void dataEyeCompleteGK(const std::string& key);
    void dataEyeFailGK(const std::string& key);
    void dataEyeBeginTask(const std::string& key);
    void dataEyeCompleteTask(const std::string& key);
    void dataEyeFailTask(const std::string& key);
    // IS_OPEN_DATAEYE and IS_XOCDE.
    void dataEyeTopUp(const std::string& orderId, double money, const std::string& edition);

    // IS_H5.
    void callJS(int code);

    // The gates, for callers that build something only when the native side will take it
    // (the skeleton models of DragonNode, a share button).
    bool sdkOpen() const;
    bool paymentOpen() const;
    bool shareOpen() const;
    bool nativePresent() const;
    bool analyticsOpen() const;
    bool hostPage() const;

private:
    engine::NativeSide& native_;
    engine::JsManager& host_;
    const AppData& config_;
};
