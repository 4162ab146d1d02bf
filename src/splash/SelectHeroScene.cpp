/*
 * Runs role creation from the name and gender choice to the opening story. Creation takes two
 * requests: the first makes the role, the second fetches its player record, and a flag remembers
 * when only the second is still owed. Another flag blocks further taps on create while a request
 * is running. Once a record with a nickname arrives, it fills the global game data, starts the
 * managers that exist and replaces the scene.
 */
#include "splash/SelectHeroScene.h"

#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dataManager/ActivityDataManager.h"
#include "dataManager/GkDataManager.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/KeyValueStore.h"
#include "guide/GuideManager.h"
#include "manager/GKManager.h"
#include "manager/LocalDataManager.h"
#include "net/HttpManager.h"
#include "splash/FirstCombat.h"
#include "splash/NameData.h"
#include "splash/StoryScene.h"
#include "tool/ExTool.h"

namespace {

constexpr const char* kGuideMarkKey = "guideMark";
constexpr const char* kGuideStartMark = "{id = 1,bCom = false,mark = -1}";

// One round hides the node for 3 seconds and then shows it for 0.3; the caller repeats it forever.
engine::FiniteTimeActionPtr blink() {
    return engine::Sequence::create({engine::Hide::create(), engine::DelayTime::create(SelectHeroScene::kEyesShut),
                                     engine::Show::create(), engine::DelayTime::create(SelectHeroScene::kEyesOpen)});
}

}  // namespace

void SelectHeroScene::init() {
    if (!bind(kFiles.layout, kWidgets)) return;
    name_ = widget<engine::ui::EditBox>("EditName");
    if (name_) name_->setFontName(STRING.TYPE());
    newName();

    for (const char* eyes : {"male_eyes", "female_eyes"})
        if (auto* n = widget(eyes)) n->runAction(engine::RepeatForever::create(blink()));
    if (auto* create = widget("create_btn")) {
        // Starting at the low scale lets the first growth cover the full range from 0.7 to 1.3. A
        // round takes 1.8 seconds, 0.9 each way.
        create->setScale(kPulseLow);
        create->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::ScaleTo::create(kPulseTime, kPulseHigh), engine::ScaleTo::create(kPulseTime, kPulseLow)})));
    }
    // Must agree with the initial value of male_, because chooseGender redraws the figures only
    // when the gender changes.
    showGender(false);

    onClick("dice_btn", [](SelectHeroScene& me) { me.newName(); });
    onClick("male_btn", [](SelectHeroScene& me) { me.chooseGender(true); });
    onClick("female_btn", [](SelectHeroScene& me) { me.chooseGender(false); });
    onClick(
        "create_btn",
        [](SelectHeroScene& me) {
            // A tap during a running request is dropped without a sound, so the click is played
            // here, after the test, and the button is registered as Quiet.
            if (me.creating_) return;
            kit::playClick();
            me.onCreate();
        },
        kit::Quiet);
}

void SelectHeroScene::newName() {
    if (name_) name_->setText(CommonTool::createRoleNmae(male_, nameData()));
}

// Tapping the gender already chosen still draws a new name, replacing a typed one, but does not
// restart the figure's drop.
void SelectHeroScene::chooseGender(bool male) {
    if (male != male_) {
        male_ = male;
        showGender(male);
    }
    newName();
}

void SelectHeroScene::showGender(bool male) {
    auto set = [this](const char* name, bool on) {
        if (auto* n = widget(name)) n->setVisible(on);
    };
    set("male_light", male);
    set("male_bg", male);
    set("male_hero", male);
    set("female_light", !male);
    set("female_bg", !male);
    set("female_hero", !male);
    if (auto* figure = widget(male ? "male_hero" : "female_hero")) {
        // Switching back and forth within 0.3 seconds could leave an earlier drop running on this
        // figure. It is stopped by its tag first, so two moves never compete, and other actions on
        // the figure go on.
        figure->stopActionByTag(kDropTag);
        figure->setPositionY(kDropFromY);
        auto drop = engine::MoveTo::create(kDropTime, {figure->getPositionX(), kDropToY});
        drop->setTag(kDropTag);
        figure->runAction(drop);
    }
}

void SelectHeroScene::onCreate() {
    if (!Global::httpMgr) {
        engine::log("SelectHeroScene: no transport; the role is not created");
        return;
    }
    // The role already exists but its record did not arrive, so this tap only repeats the second
    // request.
    if (created_) {
        askForRecord();
        return;
    }
    // The values are fixed here because the player can still change gender or name before a later
    // retry, which must send what the role was made with. Male is sent as 1, female as 2.
    sentSex_ = male_ ? 1 : 2;
    sentName_ = name_ ? name_->getText() : std::string();
    creating_ = true;
    request({.base = APP_DATA.T2_URL,
             .c = "member",
             .m = "select_role",
             .fields = {{"sex", sentSex_}, {"name", sentName_}},
             .otherwise = kit::Hint{"role_name_exists"},
             .refusalZ = kRefusalZ,
             .onEnd = [w = weak()](kit::Outcome) {
                 // The scene may be gone when the request ends, so the callback holds it weakly.
                 if (auto me = w.lock()) me->endWait();
             }},
            [](SelectHeroScene& me, const json&) {
                // Set before the record is requested, so a failure of that request cannot lead to
                // a second creation.
                me.created_ = true;
                me.askForRecord();
            });
}

// No spinner of its own: it follows the creation's reply, whose spinner is gone by then.
void SelectHeroScene::askForRecord() {
    // Set here as well because a retry comes straight from onCreate, before that method sets the
    // flag.
    creating_ = true;
    request({.base = APP_DATA.T2_URL,
             .c = "member",
             .m = "index",
             .fields = {{"sex", sentSex_}, {"name", sentName_}},
             .otherwise = kit::Hint{},
             .refusalZ = kRefusalZ,
             .check = [](const json& reply) {
                 // The check passes only for a nickname that is non-empty text, the value
                 // onPlayerRecord stores as the player's name.
                 const json& nickname = jsonGet(reply, "nickname");
                 return nickname.is_string() && !nickname.get_ref<const std::string&>().empty();
             },
             .onEnd = [w = weak()](kit::Outcome) {
                 if (auto me = w.lock()) me->endWait();
             },
             .spinner = kit::Spinner::None},
            [](SelectHeroScene& me, const json& reply) { me.onPlayerRecord(reply); });
}

void SelectHeroScene::onPlayerRecord(const json& reply) {
    gameData.NAME = jsonStr(reply, "nickname");
    // Keeps its own copy of the record, so the data outlives the reply. Name and record are both
    // in place before the managers below are started.
    gameData.HERO_INFO = std::make_shared<json>(reply);
    if (Global::localData) Global::localData->saveCreateHero();
    if (Global::guide) Global::guide->initGuideManager();
    if (Global::gkManager) Global::gkManager->initGKManager();
    if (Global::localData) gameData.REGISTER_TIME = Global::localData->saveRegisterTime();
    if (APP_DATA.CHANNEL == 1300 && APP_DATA.IS_XOCDE && Global::exTool) Global::exTool->callJavaFunc(9);
    if (Global::dataManager) {
        if (Global::dataManager->GkDataM) Global::dataManager->GkDataM->initGkDataManager();
        if (Global::dataManager->ActivityDataM) Global::dataManager->ActivityDataM->initActivityDataManager();
    }
    if (Global::store) {
        Global::store->setString(kGuideMarkKey, kGuideStartMark);
        // Flushes the guide's starting mark to the store before the story begins.
        Global::store->flush();
    }
    if (APP_DATA.IS_OPEN_DATAEYE && Global::exTool) {
        // The record's gold, silver and act counts are reported under the labels for diamonds,
        // silver coins and stamina.
        Global::exTool->dataEyeSetCoinNum("钻石", jsonNum(reply, "gold"));
        Global::exTool->dataEyeSetCoinNum("银币", jsonNum(reply, "silver"));
        Global::exTool->dataEyeSetCoinNum("体力", jsonNum(reply, "act"));
    }
    gameData.IS_FIRST_COMBAT = true;
    loadFirstCombat();
    engine::Director::instance().replaceScene(StoryScene::create());
}
