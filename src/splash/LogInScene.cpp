#include "splash/LogInScene.h"

#include "base/Global.h"
#include "base/SceneHooks.h"
#include "commonData/AppData.h"
#include "commonData/StringTable.h"
#include "dialog/HintDialog.h"
#include "dialog/HttpWaitDialog.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "manager/LocalDataManager.h"
#include "manager/MusicManager.h"
#include "manager/ScreenAdapterManager.h"
#include "splash/LogInDialog.h"
#include "splash/MainLoginLayer.h"
#include "splash/SdkData.h"
#include "tool/CommonTool.h"

namespace signin {

void showHint(const std::string& text, int z) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) {
        engine::log("sign-in: no running scene for a hint");
        return;
    }
    scene->addChild(HintDialog::create(text), z);
}

std::string refusalText(const json& reply, const char* field) {
    std::string text = jsonStr(reply, field);
    return text.empty() ? STRING.text("undefined_error") : text;
}

void replaceWith(engine::Node* old, const std::shared_ptr<engine::Node>& next, int z) {
    if (!old || !next) return;
    engine::Node* parent = old->getParent();
    if (!parent) parent = engine::Director::instance().getRunningScene();
    if (parent) parent->addChild(next, z);
    old->removeFromParent();
}

engine::Node* loadInto(engine::Node& owner, const std::string& file) {
    auto root = CommonTool::loadLayout("login/" + file);
    if (!root) return nullptr;
    owner.addChild(root);
    return root.get();
}

std::weak_ptr<engine::Node> openWait() {
    createHttpWaitDialog();
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    return scene ? std::weak_ptr<engine::Node>(scene->self()) : std::weak_ptr<engine::Node>();
}

void closeWait(const std::weak_ptr<engine::Node>& scene) {
    auto owner = scene.lock();
    if (owner && owner.get() == engine::Director::instance().getRunningScene()) removeHttpWaitDialog();
}

json replyUid(const json& reply) {
    const json& uid = jsonGet(reply, "uid");
    return uid.is_string() || uid.is_number() ? uid : json();
}

std::string textOr(const char* key, const char* fallbackKey) {
    return STRING.has(key) ? STRING.text(key) : STRING.text(fallbackKey);
}

}  // namespace signin

std::shared_ptr<LogInScene> LogInScene::create(SharedJson reply) {
    auto scene = std::make_shared<LogInScene>();
    scene->init(std::move(reply));
    return scene;
}

void LogInScene::init(SharedJson reply) {
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(APP_DATA.COMBAT_PATH + kSheet);
    if (engine::Node* root = signin::loadInto(*this, "login_scene.json")) {
        // Corner pieces keep their distance to the visible edges whatever the crop: the logo at
        // the top left, the version at the bottom right.
        auto keepToCorner = [](engine::Node* n, engine::Vec2 direction) {
            if (!n || !Global::scrAdapter) return;
            engine::Vec2 at = n->getPosition();
            n->setPosition(Global::scrAdapter->fitPoint(at.x, at.y, direction));
        };
        if (auto* version = engine::ui::findWidgetAs<engine::ui::Text>(root, "version")) {
            version->setString(APP_DATA.SHOW_VERSION);
            keepToCorner(version, engine::Vec2(-1, 1));
        }
        keepToCorner(engine::ui::findWidget(root, "login_logo"), engine::Vec2(1, -1));
    }
    auto effect = engine::ParticleSystem::create(APP_DATA.COMBAT_PATH + "effects/1.plist");
    effect->setPosition(APP_DATA.APP_WIDTH / 2, APP_DATA.APP_HEIGHT);
    addChild(effect, 1, "login_effect");

    if (reply && !reply->is_null()) {
        addChild(MainLoginLayer::create(std::move(reply)), kFormZ);
    } else if (APP_DATA.IS_OPEN_SDK) {
        // The distribution SDK signs the player in and brings a new scene with its reply.
        auto label = engine::ui::Text::create(STRING.text("logining"), STRING.TYPE(), 30);
        label->setPosition(APP_DATA.APP_WIDTH / 2, APP_DATA.APP_HEIGHT / 2);
        label->setName("logining");
        addChild(label, kFormZ);
        engine::log("LogInScene: waiting for the distribution SDK's sign-in");
    } else {
        addChild(LogInDialog::create(), kFormZ);
    }
}

void LogInScene::onEnter() {
    if (Global::musicManager) Global::musicManager->stopAllMusic();
    // Per-role key names are built afresh from the next role's server and name.
    if (Global::localData) Global::localData->cleanAllKey();
}

void registerLogInScene() {
    setLogInSceneFactory([](const nlohmann::json* serverData) -> std::shared_ptr<engine::Scene> {
        if (!serverData || serverData->is_null()) return LogInScene::create();
        // The stored reply itself keeps the choice made in the list; anything else is a copy.
        if (sdkData.SERVER_DATA && sdkData.SERVER_DATA.get() == serverData) return LogInScene::create(sdkData.SERVER_DATA);
        return LogInScene::create(std::make_shared<json>(*serverData));
    });
}
