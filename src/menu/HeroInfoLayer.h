// HeroInfoLayer: the HUD over every map of the main scene: the player panel, the currency bar,
// the menus and trackers, and the one object other screens reach through gameData.MAIN_LAYER.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "engine/input/Touch.h"
#include "manager/RouterScreens.h"
#include "menu/MenuLayout.h"
#include "tool/JsonRead.h"

class HeroInfoLayer : public kit::Screen<HeroInfoLayer>, public HudItems {
public:
    static constexpr const char* kLayout = "menu/mainCityMenu.json";
    static const std::vector<std::string> kWidgets;
    // The events the HUD holds while it is on stage.
    static const std::vector<std::string> kEnterEvents;
    static constexpr int kTouchPriority = 2;
    static constexpr int kRetentionTag = 123456;
    static constexpr int kExitConfirmTag = 54321;
    const char* typeName() const override { return "HeroInfoLayer"; }

    void onEnter() override;
    void onExit() override;

    // The full redraw from gameData.HERO_INFO; where absent keeps the stored map kind.
    void updataUIData(std::optional<int> where = std::nullopt);
    void arrangeUpItem();
    void arrangeDownItem();
    void arrangeLeftItem();
    void arrangeRightDownItem(std::optional<int> kind = std::nullopt);
    void hideAllItems(const std::string& mode = {}) override;
    void hideOrShow(bool show, const std::string& mode = {});
    void enterKingdom(long long nationLevel);
    void noviceGuideFinish();
    // The stage gift button's body comes with the activity icons.
    void giftButton(const json& gift = nullptr);

    bool itemsShown() const { return is_x_; }
    bool bShow() const { return bShow_; }
    bool listening() const { return touch_ != nullptr; }
    engine::Node* slot(int n) const;

private:
    friend class kit::Screen<HeroInfoLayer>;
    void init(std::optional<int> where = std::nullopt);
    void initUI();
    void registerPolls();
    void buildOwnButtons();
    void shakeSlot3();
    void placeRow(const std::vector<int>& slots, const std::vector<menu::Placed>& placed, menu::Corner corner,
                  engine::Vec2 firstPoint);

    bool onTouchEnded(engine::Touch& touch);
    bool hitElement(engine::Vec2 p);
    void tapX();
    void onBack();
    void exitGame();
    void registerEvents();
    void checkMegBox();

    // Minimal field handlers: store into the record, redraw the text they show.
    void storeField(const char* field, const json* arg);
    void redrawTexts();

    json& record();
    engine::Vec2 fit(engine::Vec2 design, menu::Corner corner) const;
    void setText(const std::string& widget, const std::string& text);
    void fadeTo(engine::Node* node, bool in);

    std::optional<int> where_;
    bool bShow_ = true;
    bool B_X_ = true;
    bool is_x_ = true;
    std::array<engine::Node*, 28> menus_{};
    std::array<engine::Node*, 5> layers_{};
    engine::NodePtr activityLayer_;
    engine::NodePtr nationList_;
    engine::Node* nationMark_ = nullptr;
    engine::Node* activityDot_ = nullptr;
    engine::TouchListenerPtr touch_;
    engine::KeyListenerPtr back_;
    json spareRecord_ = json::object();
};
