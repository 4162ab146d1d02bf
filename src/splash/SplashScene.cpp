/*
 * Runs the client's start-up as a chain of callbacks. onEnter posts the version check and
 * onCheckReply branches on the reply's status: 1 (a patch) and 3 (a full package) go through
 * downloadZip and pollDownload, a patch then through unzipFile and pollUnzip, and other statuses
 * go straight to startGame, whose ticks end by opening LogInScene. The steps share reply_ and
 * status_, which must be set before a download begins, and a single progress bar. Downloading and
 * unpacking are followed by scheduler polls that read either a count or an end mark from
 * Global::exTool.
 */
#include "splash/SplashScene.h"

#include <algorithm>
#include <filesystem>

#include "GameInit.h"
#include "base/Global.h"
#include "base/Modules.h"
#include "base/PATH.h"
#include "base/Screen.h"
#include "commonData/AppData.h"
#include "commonData/PushInfo.h"
#include "commonData/StringTable.h"
#include "dialog/CommonDialog.h"
#include "dialog/DialogServices.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Unzip.h"
#include "tool/NativeSide.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "net/HttpManager.h"
#include "splash/LogInScene.h"
#include "splash/UpdateManager.h"
#include "tool/ExTool.h"

namespace {

// Shared by the download and the unzip polls, so each poll must be unscheduled before the other is
// scheduled under the same key.
constexpr const char* kPollKey = "splash_poll";
constexpr const char* kTickKey = "splash_tick";

std::string writableFile(const char* name) {
    return (engine::FileUtils::instance().writablePath() / name).string();
}

engine::Scheduler& sched() { return engine::Director::instance().scheduler(); }

std::string imagePath(const std::string& name) { return APP_DATA.COMBAT_PATH + name; }

}  // namespace

std::shared_ptr<SplashScene> SplashScene::create() {
    auto scene = std::make_shared<SplashScene>();
    scene->init();
    return scene;
}

void SplashScene::init() {
    // The version check needs the transport, the texts and the dialogs.
    registerClientModules();
    // A failure here is reported but does not stop the scene: the version check still runs, and
    // tick 1 repeats both calls and does stop on failure.
    if (!PATH::LoadingModule(ModuleName::GameInit) || !game_login_pre_init())
        __G__TRACKBACK__("SplashScene: start-up stage 1 failed");

    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile(imagePath("splash/splashImgs.plist"));
    frames.addSpriteFramesWithFile(imagePath("common.plist"));
    if (frames.addSpriteFramesWithFile(imagePath("common2.plist"), imagePath("common2.png")))
        engine::TextureCache::instance().setPinned(imagePath("common2.png"), true);

    const engine::Size screen = dialogkit::screenSize();
    layer = engine::Layer::create();
    layer->setName("splash_layer");
    addChild(layer);
    auto bg = dialogkit::picture("login_bg.jpg");
    bg->setName("login_bg");
    bg->setContentSize(screen);
    bg->setPosition(screen.width / 2, screen.height / 2);
    layer->addChild(bg);
    // The effect is optional: when create gives null, the scene goes on with the background alone.
    if (auto effect = engine::ParticleSystem::create(imagePath("effects/1.plist"))) {
        effect->setName("splash_effect");
        effect->setPosition(screen.width / 2, screen.height);
        layer->addChild(effect, 1);
    }
    // Must be set before onEnter, because checkVersion and firstRun read and write the store under
    // this key.
    versionKey_ = UpdateManager::versionKey();
}

void SplashScene::onEnter() {
    engine::Scene::onEnter();
    checkVersion();
}

// --- the update check ---

void SplashScene::checkVersion() {
    // A second call while a reply is awaited does nothing; onCheckReply clears the flag.
    if (checking_) return;
    if (!Global::store || !Global::httpMgr) {
        __G__TRACKBACK__("SplashScene: no store or transport for the version check");
        return;
    }
    // The key contains the package version, so after installing a package with another version
    // nothing is stored under it, the default kFirstRun comes back, and firstRun clears what
    // patches to the earlier package left behind.
    std::string mark = Global::store->getString(versionKey_, UpdateManager::kFirstRun);
    if (mark == UpdateManager::kFirstRun) {
        firstRun();
        // Read again so that the request carries the INIT_VERSION that firstRun stored and not the
        // kFirstRun marker.
        mark = Global::store->getString(versionKey_, UpdateManager::kFirstRun);
    }
    checkText_ = dialogkit::label(STRING.text("checkUpdata"), 24);
    checkText_->setName("check_text");
    checkText_->setPosition(dialogkit::screenSize().width / 2, kCheckTextY);
    addChild(checkText_, 2);

    json fields = json::object();
    fields["clientid"] = APP_DATA.CLIENT_ID;
    fields["language"] = APP_DATA.LANG;
    fields["version"] = mark;
    fields["channel"] = APP_DATA.CHANNEL;
    fields["debug"] = APP_DATA.UPDATA_DEBUG;
    // Set before the post: were a reply delivered at once, setting it afterwards would leave it
    // true and block every later retry.
    checking_ = true;
    // The request may outlast the scene; the weak pointer lets a late reply be dropped.
    std::weak_ptr<SplashScene> weak = std::static_pointer_cast<SplashScene>(self());
    // Every status is read: 1 and 3 offer a download, any other starts the game, and a failure
    // (null, the quiet form) offers a retry.
    kit::post({.base = APP_DATA.CHECK_UP_URL, .c = "android", .m = "check_update", .fields = std::move(fields), .quiet = true},
              [weak](const json& reply) {
                  if (auto scene = weak.lock()) scene->onCheckReply(reply);
              });
}

// Removes the unpacked folders before writing the version mark. If the run is cut short between
// the two, the mark is still absent and the next start does the clean-up again.
void SplashScene::firstRun() {
    if (Global::exTool) {
        Global::exTool->removeFolder(APP_DATA.PATH_FIND + "src");
        Global::exTool->removeFolder(APP_DATA.PATH_FIND + "res");
    }
    Global::store->setString(versionKey_, APP_DATA.INIT_VERSION);
    Global::store->setString(UpdateManager::kShowVersionKey, UpdateManager::packageVersion());
    Global::store->flush();
}

void SplashScene::onCheckReply(const json& reply) {
    checking_ = false;
    if (checkText_) {
        checkText_->removeFromParent();
        checkText_.reset();
    }
    // Only a reply that is no object leads to a retry. An object without `status` reads as 0 and
    // starts the game.
    if (!reply.is_object()) {
        showRetry();
        return;
    }
    // Kept as a member because the later steps still need it: the size, the addresses, the digest
    // and the new version marks are read from it long after this callback returns.
    reply_ = reply;
    status_ = jsonInt(reply, "status", 0);
    if (status_ == 1) {
        std::string text = StringTable::fill(STRING.text("down_zip_str", 1), {UpdateManager::sizeText(fileSize())});
        auto box = addDialog(text);
        // The box holds its button callbacks, so capturing it by shared pointer would make it own
        // itself and keep it alive after removal.
        std::weak_ptr<CommonDialog> weakBox = box;
        box->setLeftBtn(STRING.text("down_zip_str", 2), [this] { endClient(); });
        box->setRightBtn(STRING.text("down_zip_str", 3), [this, weakBox] {
            if (auto b = weakBox.lock()) b->removeFromParent();
            downloadZip();
        });
    } else if (status_ == 3) {
        // A full package shows the server's own `info` text, where a patch shows a fixed text with
        // the size filled in, such as 50M for 52428800 bytes.
        auto box = addDialog(jsonStr(reply, "info"));
        std::weak_ptr<CommonDialog> weakBox = box;
        box->setLeftBtn(STRING.text("down_zip_str", 2), [this] { endClient(); });
        box->setRightBtn(STRING.text("down_zip_str", 5), [this, weakBox] {
            if (auto b = weakBox.lock()) b->removeFromParent();
            downloadZip();
        });
    } else {
        startGame();
    }
}

// Retrying works because onCheckReply has already cleared checking_; otherwise checkVersion would
// return at its first line.
void SplashScene::showRetry() {
    auto box = addDialog(STRING.text("check_error_strs", 1));
    std::weak_ptr<CommonDialog> weakBox = box;
    box->setLeftBtn(STRING.text("check_error_strs", 2), [this] { endClient(); });
    box->setRightBtn(STRING.text("check_error_strs", 3), [this, weakBox] {
        checkVersion();
        if (auto b = weakBox.lock()) b->removeFromParent();
    });
}

// The one button ends the client, so there is no second attempt within this run. The stored
// version mark has not moved, so the next start reports the same version and can be offered the
// same update.
void SplashScene::showFailure() {
    auto box = addDialog(STRING.text("down_zip_str", 4));
    box->setCentreBtn(STRING.text("confirm"), [this] { endClient(); });
}

std::shared_ptr<CommonDialog> SplashScene::addDialog(const std::string& text) {
    auto box = CommonDialog::create(text);
    box->setName("update_dialog");
    addChild(box, kDialogZ);
    return box;
}

void SplashScene::endClient() { engine::Director::instance().end(); }

// 50 MB when the field is absent or no size at all (a list, a negative number); 0 stays 0, and
// barWidth keeps the bar from dividing by it.
double SplashScene::fileSize() const {
    double size = jsonNum(reply_, "filesize", UpdateManager::kDefaultFileSize);
    return size >= 0 ? size : UpdateManager::kDefaultFileSize;
}

// --- the progress bar ---

void SplashScene::showBar(const std::string& text) {
    // Keeps at most one bar on screen. It also drops the speed and info texts, so downloadZip has
    // to create those after calling showBar.
    removeBar();
    barGroup_ = engine::Node::create();
    barGroup_->setName("loading_group");
    addChild(barGroup_, 3);
    // The background, frame and text are centred on the full bar: 228 + 680 / 2 = 568.
    const float centreX = kBarLeft + UpdateManager::kBarFullWidth / 2;
    auto back = dialogkit::picture("initloading_bar_bg.png");
    back->setName("loading_bg");
    back->setPosition(centreX, kBarY);
    barGroup_->addChild(back, 0);
    bar = dialogkit::picture("initloading_bar.jpg");
    bar->setName("loading_bar");
    // Anchored at its left edge, so that a change of width in setBar grows the bar to the right
    // and leaves its start at kBarLeft.
    bar->setAnchorPoint({0, 0.5f});
    bar->setPosition(kBarLeft, kBarY);
    barGroup_->addChild(bar, 1);
    setBar(0);
    auto frame = dialogkit::picture("initloading_bar_wrap.png");
    frame->setName("loading_frame");
    frame->setPosition(centreX, kBarY);
    barGroup_->addChild(frame, 2);
    auto label = dialogkit::label(text, 20);
    label->setName("loading_text");
    label->setPosition(centreX, kBarY);
    barGroup_->addChild(label, 3);
}

void SplashScene::removeBar() {
    if (barGroup_) barGroup_->removeFromParent();
    barGroup_.reset();
    bar.reset();
    if (speedText_) speedText_->removeFromParent();
    speedText_.reset();
    if (infoText_) infoText_->removeFromParent();
    infoText_.reset();
}

// Does nothing when no bar is up, clamps the width to 0..680 and hides the sprite at 0.
void SplashScene::setBar(float width) {
    if (!bar) return;
    width = std::clamp(width, 0.0f, UpdateManager::kBarFullWidth);
    bar->setContentSize({width, kBarHeight});
    bar->setVisible(width > 0);
}

float SplashScene::barWidth() const { return bar ? bar->getContentSize().width : 0; }

// --- download ---

void SplashScene::downloadZip() {
    if (!Global::exTool) return;
    showBar("");
    speedText_ = dialogkit::label("0B/S", 20);
    speedText_->setName("speed_text");
    speedText_->setPosition(kBarLeft + UpdateManager::kBarFullWidth / 2, kBarY);
    addChild(speedText_, 4);
    std::string info = jsonHas(reply_, "updateinfo") ? jsonStr(reply_, "updateinfo") : jsonStr(reply_, "info");
    infoText_ = dialogkit::label(info, 20, {900, 0}, engine::TextHAlignment::CENTER);
    infoText_->setName("info_text");
    infoText_->setPosition(kBarLeft + UpdateManager::kBarFullWidth / 2, kInfoTextY);
    addChild(infoText_, 4);

    // Passes 0 and not fileSize() for a missing size: downloadLimit then allows kUnannouncedLimit
    // (512 MB), whereas the 50 MB default would cap the file at 55 MB. The limit is set before the
    // transfer starts.
    Global::exTool->setDownloadLimit(UpdateManager::downloadLimit(jsonNum(reply_, "filesize", 0)));
    // The status decides both the reply field holding the address and the local file name;
    // pollDownload relies on the same status to know which file it has.
    if (status_ == 3)
        Global::exTool->downZipFileBuyUrl(jsonStr(reply_, "force_download"), UpdateManager::kPackageFile);
    else
        Global::exTool->downZipFileBuyUrl(jsonStr(reply_, "download"), UpdateManager::kPatchFile);
    // Reset for each download, since the speed is worked out from differences between successive
    // counts.
    polls_ = 0;
    lastBytes_ = 0;
    sumBytes_ = 0;
    sched().schedule([this](float) { pollDownload(); }, this, static_cast<float>(APP_DATA.UPTATA_TIME),
                         engine::Scheduler::kRepeatForever, 0, kPollKey);
}

// getDownLen returns either the bytes received so far or one of two marks, kComplete and kFailed,
// so both marks are handled before the value is used as a count. A missing exTool reads as a
// failure.
void SplashScene::pollDownload() {
    const int64_t got = Global::exTool ? Global::exTool->getDownLen() : engine::NativeSide::kFailed;
    ++polls_;
    if (got == engine::NativeSide::kComplete) {
        // Stopped first, because unzipFile schedules its own poll under this key and the other
        // outcomes need no further polls.
        sched().unschedule(kPollKey, this);
        if (status_ == 3) {
            // The bar stays: the installer takes over from here.
            Global::exTool->installAPK(writableFile(UpdateManager::kPackageFile));
            return;
        }
        std::string digest = Global::exTool->getMd5ByFile(writableFile(UpdateManager::kPatchFile));
        std::string expected = jsonStr(reply_, "md5sum");
        // A reply without `md5sum` counts as a mismatch: the patch is deleted and the failure
        // shown, and nothing is unpacked.
        if (!expected.empty() && digest == expected) {
            removeBar();
            unzipFile();
        } else {
            discardPatch();
            showFailure();
        }
        return;
    }
    if (got == engine::NativeSide::kFailed) {
        sched().unschedule(kPollKey, this);
        // Only the patch file is deleted here; a failed package download leaves its file alone.
        if (status_ != 3) discardPatch();
        showFailure();
        return;
    }
    // A count that falls adds nothing and becomes the new base: counts of 100, 40 and 70 add 100,
    // 0 and 30.
    if (got > lastBytes_) sumBytes_ += got - lastBytes_;
    lastBytes_ = got;
    // The text changes once per 15 polls and the sum starts again. At an interval of 0.03 s that
    // spans 0.45 s, so 46080 bytes show as 100KB/S.
    if (polls_ % UpdateManager::kSpeedPolls == 0) {
        if (speedText_) speedText_->setString(UpdateManager::speedText(static_cast<double>(sumBytes_), APP_DATA.UPTATA_TIME));
        sumBytes_ = 0;
    }
    setBar(UpdateManager::barWidth(static_cast<double>(got), fileSize()));
}

// --- unpacking ---

void SplashScene::unzipFile() {
    if (!Global::exTool) return;
    showBar(STRING.text("is_decompression"));
    // A patch fills src and res only: anything else (the store, say) refuses all of it.
    std::string why;
    if (!engine::archiveWithinFolders(writableFile(UpdateManager::kPatchFile), {"src", "res"}, why)) {
        engine::log("SplashScene: patch refused: " + why);
        discardPatch();
        showFailure();
        return;
    }
    // Only starts the unpacking into the writable folder; pollUnzip follows it and finishes the
    // update.
    Global::exTool->UnzipFiles(writableFile(UpdateManager::kPatchFile),
                               engine::FileUtils::instance().writablePath().string());
    sched().schedule([this](float) { pollUnzip(); }, this, static_cast<float>(APP_DATA.UPTATA_TIME),
                         engine::Scheduler::kRepeatForever, 0, kPollKey);
}

void SplashScene::pollUnzip() {
    const int64_t got = Global::exTool ? Global::exTool->getUnzipLen() : engine::NativeSide::kFailed;
    if (got == engine::NativeSide::kComplete) {
        sched().unschedule(kPollKey, this);
        discardPatch();
        removeBar();
        // A reply without the new marks keeps the old ones rather than storing blanks.
        std::string version = jsonStr(reply_, "version");
        std::string shown = jsonStr(reply_, "client_version");
        // The marks are written only once unpacking is complete. A failed attempt keeps the old
        // version, so the next check asks for the patch again.
        if (!version.empty()) Global::store->setString(versionKey_, version);
        if (!shown.empty()) Global::store->setString(UpdateManager::kShowVersionKey, shown);
        Global::store->flush();
        startGame();
        return;
    }
    if (got == engine::NativeSide::kFailed) {
        sched().unschedule(kPollKey, this);
        discardPatch();
        showFailure();
        return;
    }
    // Measured against the same `filesize` as the download; barWidth stops at the full width if
    // the count goes beyond it.
    setBar(UpdateManager::barWidth(static_cast<double>(got), fileSize()));
}

void SplashScene::discardPatch() {
    if (Global::exTool) Global::exTool->removeFile(writableFile(UpdateManager::kPatchFile));
}

// --- the start-up ticks ---

void SplashScene::startGame() {
    showBar(STRING.text("is_loading"));
    tick_ = 0;
    sched().schedule([this](float) { onTick(); }, this, static_cast<float>(APP_DATA.UPTATA_TIME),
                         engine::Scheduler::kRepeatForever, 0, kTickKey);
}

// Runs one start-up stage per tick; ticks without a case only move the bar on. Only ticks 1 and 2
// can fail, and game_enter_init relies on tick 1 having succeeded to be reached at all.
void SplashScene::onTick() {
    ++tick_;
    bool ok = true;
    switch (tick_) {
        case 1:
            // Again, so that data a patch just unpacked takes effect.
            ok = PATH::LoadingModule(ModuleName::GameInit) && game_login_pre_init();
            break;
        case 2:
            ok = game_enter_init();
            break;
        case 5:
            game_loading_pic();
            break;
        case 7:
            // From here SHOW_VERSION may differ from the compiled one. The store key is
            // unaffected, because packageVersion reads a fresh AppData.
            if (Global::store)
                APP_DATA.SHOW_VERSION = Global::store->getString(UpdateManager::kShowVersionKey, APP_DATA.SHOW_VERSION);
            break;
        case 8:
            if (APP_DATA.IS_XOCDE && Global::exTool) {
                size_t n = 0;
                for (const PushRow& row : PushInfo.GENERAL) {
                    // Compared before counting up, so exactly the first 100 rows are passed on and
                    // the 101st ends the loop.
                    if (n++ >= kMaxNotices) break;
                    Global::exTool->addPushMeg(std::to_string(row.PushID), row.PushType, row.Time, row.Title,
                                               row.Content, row.PromptType, row.Switch, "GENERAL");
                }
                Global::exTool->passAllPushComplete("ext");
            }
            break;
        case kTicks: {
            // Unscheduled before the scene is replaced, so no eleventh tick runs.
            sched().unschedule(kTickKey, this);
            setBar(UpdateManager::kBarFullWidth);
            engine::Director::instance().replaceScene(LogInScene::create());
            return;
        }
        default:
            break;
    }
    // The bar stays where the previous tick left it, 68 wide if tick 2 fails, and the sign-in
    // scene is not opened.
    if (!ok) {
        sched().unschedule(kTickKey, this);
        __G__TRACKBACK__("SplashScene: start-up stopped at tick " + std::to_string(tick_));
        return;
    }
    // kBarFullWidth is a float, so the division keeps its fraction; tick 3 gives 680 * 3 / 10 =
    // 204.
    setBar(UpdateManager::kBarFullWidth * tick_ / kTicks);
}
