// SplashScene: the first scene of every start (and of every restart after a lost login). It asks
// the update server whether the client is current, applies a patch or hands a full package to
// the installer, then runs the start-up in ten ticks and opens the sign-in scene.
#pragma once
#include <memory>
#include <string>
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tool/JsonRead.h"

class CommonDialog;

class SplashScene : public engine::Scene {
public:
    static constexpr int kDialogZ = 50;
    static constexpr int kTicks = 10;
    static constexpr size_t kMaxNotices = 100;
    // The progress bar: its left end and height in the design space.
    static constexpr float kBarLeft = 228, kBarY = 110, kBarHeight = 24;
    static constexpr float kCheckTextY = 110, kInfoTextY = 66;

    static std::shared_ptr<SplashScene> create();
    const char* typeName() const override { return "SplashScene"; }
    void onEnter() override;

    // The update check and its steps.
    void checkVersion();
    void firstRun();
    void downloadZip();
    void unzipFile();
    // The start-up ticks.
    void startGame();

    const std::string& versionKey() const { return versionKey_; }
    const json& updateReply() const { return reply_; }
    int tickCount() const { return tick_; }
    // The stretched width of the progress bar; 0 while none is shown.
    float barWidth() const;

    std::shared_ptr<engine::Layer> layer;  // the pictures
    std::shared_ptr<engine::Sprite> bar;   // set while a progress bar is up

private:
    void init();
    void onCheckReply(const json& reply);
    void showRetry();
    void showFailure();
    std::shared_ptr<CommonDialog> addDialog(const std::string& text);
    void showBar(const std::string& text);
    void removeBar();
    void setBar(float width);
    void pollDownload();
    void pollUnzip();
    // Ends a patch attempt: the archive goes whatever the outcome.
    void discardPatch();
    void onTick();
    void endClient();
    double fileSize() const;

    std::string versionKey_;
    json reply_;
    // As wide as the reader gives it: narrowing would turn 2^32 + 1 into the patch status 1.
    long long status_ = 0;
    int tick_ = 0;
    bool checking_ = false;
    // Download polling.
    long long polls_ = 0;
    long long lastBytes_ = 0;
    long long sumBytes_ = 0;
    engine::NodePtr barGroup_;
    std::shared_ptr<engine::Label> checkText_;
    std::shared_ptr<engine::Label> speedText_;
    std::shared_ptr<engine::Label> infoText_;
};
