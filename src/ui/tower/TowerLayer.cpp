/*
 * Draws the tower map from the cached record, with one button for each scene, and leads from an
 * open scene to its mission screen. init passes each list entry to drawScene, which shows the
 * button and its decorations or hides it. openScene requests the mission list and replaces this
 * screen once the reply has come. onEnter and onExit pair the sprite sheet and the tutorial
 * window.
 */
#include "ui/tower/TowerLayer.h"

#include "base/Global.h"
#include "base/PopScreen.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "guide/GuideTables.h"
#include "manager/ScreenAdapterManager.h"
#include "ui/tower/TowerMissonLayer.h"

namespace {

// Looked up by status, so the order of the rows carries no meaning; -2, -3 and -5 share one text.
constexpr kit::Refusal kListRefusals[] = {{-1, "lv61_to_enter"},
                                          {-4, "current_tower_not_open"},
                                          {-2, "get_tower_info_fail"},
                                          {-3, "get_tower_info_fail"},
                                          {-5, "get_tower_info_fail"}};

}  // namespace

void tower_scene::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    kit::openWithSheet(*this, kFiles.sheet);
    // Without a layout there are no buttons to draw or bind.
    if (!bind(kFiles.layout, kWidgets)) return;
    if (auto* close = widget("close"); close && Global::scrAdapter) close->setPosition(Global::scrAdapter->fitPoint(1065, 715));
    onClick("close", [](tower_scene& me) {
        if (me.beginClose()) me.removeFromParent();
    });
    const auto scenes = jsonList(*data_, "scene");
    for (int i = 1; i <= kScenes; ++i) {
        // The list may be shorter than kScenes. A scene beyond its end gets null: with two
        // entries, scene 3 has no openstatus of 1 and stays hidden.
        drawScene(i, static_cast<size_t>(i) <= scenes.size() ? scenes[static_cast<size_t>(i - 1)].get() : jsonNull());
        onClick("starway_" + std::to_string(i), [i](tower_scene& me) { me.openScene(i); }, kit::Sound | kit::Latch);
    }
}

void tower_scene::drawScene(int scene, const json& entry) {
    auto* button = widget<engine::ui::Widget>("starway_" + std::to_string(scene));
    if (!button) return;
    const bool open = jsonInt(entry, "openstatus") == 1;
    button->setVisible(open);
    // Touch is switched along with visibility, so a closed scene cannot be opened by a press on
    // its place.
    button->setTouchEnabled(open);
    const engine::Size size = button->getContentSize();
    if (open) {
        auto name = engine::Sprite::createWithSpriteFrameName("tower_name" + std::to_string(scene) + ".png");
        name->setName("tower_name_" + std::to_string(scene));
        name->setPosition(size.width / 2, 0);
        button->addChild(name, 1);
    }
    if (jsonInt(entry, "killed") == 1) {
        auto done = engine::Sprite::createWithSpriteFrameName("towerpop_done_flag.png");
        done->setName("done_flag_" + std::to_string(scene));
        done->setPosition(size.width, size.height / 2);
        // The flag is a child of the button, so it stays unseen while the button is hidden, even
        // for a killed scene.
        button->addChild(done, 2);
    }
}

void tower_scene::openScene(int scene) {
    if (closing()) return;
    // The callback does not read the reply; the request names tower_mission as its cache, and the
    // next screen is created from the scene number alone.
    request({.key = "tower_misson_list", .fields = {{"s", scene}}, .cache = "tower_mission", .refusalField = "",
             .refusals = kListRefusals},
            [scene](tower_scene& me, const json&) {
                // Asked again because closing may have begun while the request was on its way; the
                // screen is then not replaced.
                if (!me.beginClose()) return;
                kit::replaceWith(&me, tower_mission::create(scene), 10);
            });
}

void tower_scene::onEnter() {
    kit::Screen<tower_scene>::onEnter();
    kit::loadSheet(kFiles.sheet);
    kit::pushWin(WinID::HolySoulMap);
}

// Undoes onEnter in reverse order, with the same window id and sheet.
void tower_scene::onExit() {
    kit::popWin(WinID::HolySoulMap);
    kit::unloadSheet(kFiles.sheet, kFiles.texture);
    kit::Screen<tower_scene>::onExit();
}
