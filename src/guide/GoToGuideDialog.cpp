#include "guide/GoToGuideDialog.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "dialog/PopupParts.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "guide/GuideStepParts.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"

namespace {

constexpr const char* kAnswerWatch = "goto_answer";

using kit::named;

// A request of the opener is out while the transport's spinner stands on the running scene.
bool requestOut() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    return scene && scene->getChildByTag(APP_DATA.DIALOG_TAG) != nullptr;
}

}  // namespace

GuideStepLayerPtr GoToGuideDialog::create(const json& data) {
    auto dialog = std::make_shared<GoToGuideDialog>(gameData.GUIDE_INFO, data);
    dialog->setName("GoToGuideDialog");
    dialog->init();
    return dialog;
}

void GoToGuideDialog::init() {
    blocker_ = kit::putBlocker();
    pressed_ = false;
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kFiles.sheet);
    const engine::Vec2 c{1136 / 2.f, 768 / 2.f};

    auto panel = named(dialogkit::picture("sb_backGround.png"), "panel");
    panel->setScale9Enabled(true);
    panel->setCapInsets({30, 30, 20, 20});
    panel->setContentSize({438, 400});
    panel->setPosition(c);
    addChild(panel, 0);
    auto title = named(dialogkit::picture("new_function_open.png"), "title");
    title->setPosition(c.x, c.y + 170);
    addChild(title, 1);
    auto divider = named(dialogkit::picture("upgrade_fun_line.png"), "divider");
    divider->setPosition(c.x, c.y + 40);
    addChild(divider, 1);
    auto icon = named(dialogkit::picture(jsonStr(step_, "image")), "function_icon");
    icon->setPosition(c.x, c.y + 40);
    addChild(icon, 2);
    auto band = named(dialogkit::picture("upgrade_char_bg.png"), "caption_band");
    band->setPosition(c.x, c.y - 65);
    addChild(band, 1);
    // The function's name is our own table's text, filled in as plain text.
    const std::string name = STRING.text("gotoChats", static_cast<int>(jsonInt(step_, "name")));
    auto caption = dialogkit::label(StringTable::fill(STRING.text("new_function_open", 2), {name}), 25, {0, 0},
                                    engine::TextHAlignment::CENTER);
    caption->setName("caption");
    caption->setAnchorPoint({0.5f, 0.5f});
    caption->setPosition(c.x, c.y - 65);
    addChild(caption, 2);

    auto button = named(popup::frameButton("btn_gray_middle_0.png", "btn_gray_middle_1.png"), "go_btn");
    button->setPosition(c.x, c.y - 145);
    addChild(button, 2);
    dialogkit::buttonLabel(*button, STRING.text("new_function_open", 1), 30)->setName("go_label");
    std::weak_ptr<engine::Node> w = self();
    button->addClickEventListener([w](engine::ui::Widget*) {
        if (auto me = std::static_pointer_cast<GoToGuideDialog>(w.lock())) me->go();
    });
}

void GoToGuideDialog::go() {
    if (pressed_ || ended_) return;
    pressed_ = true;
    kit::playClick();
    const json& to = jsonGet(jsonGet(step_, "To"), "to");
    if (!to.is_string() || to.get_ref<const std::string&>().empty()) {
        succeed();
        return;
    }
    auto keep = self();
    if (Global::uiMgr) {
        if (data_.is_null())
            Global::uiMgr->openui(to.get<std::string>());
        else
            Global::uiMgr->openui(to.get<std::string>(), data_);
    }
    if (!ended_ && pressed_) watchAnswer();
}

// An opener that answered without a success report (a refusal, or a key with no opener)
// would leave the pop-up with a spent button: once no request of it is out, the button is
// armed again.
void GoToGuideDialog::watchAnswer() {
    std::weak_ptr<engine::Node> w = self();
    schedule(
        [w](float) {
            auto me = std::static_pointer_cast<GoToGuideDialog>(w.lock());
            if (!me) return;
            if (me->ended_ || !me->pressed_) {
                me->unschedule(kAnswerWatch);
                return;
            }
            if (requestOut()) return;
            me->pressed_ = false;
            me->unschedule(kAnswerWatch);
        },
        0, kAnswerWatch);
}

void GoToGuideDialog::succeed() {
    if (ended_) return;
    ended_ = true;
    guideparts::saveProgress(jsonInt(step_, "id"), true);
    kit::removeBlocker(blocker_);
    auto keep = self();
    removeFromParent();
    if (Global::guide) Global::guide->guideFinish();
}

void GoToGuideDialog::onEnter() {
    GuideStepLayer::onEnter();
    CommonTool::ScaleShow(this);
}

void GoToGuideDialog::onExit() {
    // Taken off by the guide being dropped: the blocker goes with the pop-up. A scene pushed
    // over it takes the whole tree out and brings it back.
    const engine::Node* parent = getParent();
    if (parent && parent->isRunning()) kit::removeBlocker(blocker_);
    unschedule(kAnswerWatch);
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(kFiles.sheet);
    engine::TextureCache::instance().removeTexture(kFiles.texture);
    GuideStepLayer::onExit();
}
