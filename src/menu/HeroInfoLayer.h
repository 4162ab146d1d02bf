// HeroInfoLayer: the HUD over every map of the main scene: the player panel, the currency bar,
// the menus and trackers, and the one object other screens reach through gameData.MAIN_LAYER.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "commonData/GameData.h"
#include "engine/input/Touch.h"
#include "manager/RouterScreens.h"
#include "menu/MenuLayout.h"
#include "tool/JsonRead.h"

class HeroInfoLayer : public kit::Screen<HeroInfoLayer>, public HudItems {
public:
    static inline const kit::RowKind kQuestRow = {"menu/quest_row.json", {"name"}, "quest_"};
    // The nation panel's rows: headers, and entries marked by a picture or by a text.
    static inline const kit::RowKind kNationHeader = {"menu/nation_header.json", {}, "kingdom_row_"};
    static inline const kit::RowKind kNationEntry = {"menu/nation_entry.json", {"mark"}, "kingdom_row_"};
    static inline const kit::RowKind kNationText = {"menu/nation_text_entry.json", {"mark"}, "kingdom_row_"};
    // A line of the chat box: its parts are placed by the fill.
    static inline const kit::RowKind kMegBoxLine = {"menu/megbox_line.json", {}, "megbox_line_"};
    // The chat box's lines, under the box's picture: one line's height apart from the top one down.
    static inline const kit::RowKind kMegBoxList = {"menu/megbox_list.json", {}, "megbox_list_"};
    static constexpr float kMegBoxTop = 63, kMegBoxFont = 18;
    static constexpr kit::Files kFiles{.layout = "menu/mainCityMenu.json"};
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
    // Sets, replaces or removes the stage gift button; a type 4 record updates the one shown.
    // The maps hand `star` as the object in their cached reply, so the dialogs a tap opens write
    // their claims where every later reader sees them; without it the record's own `star` is
    // copied.
    void giftButton(const json& gift = nullptr);
    void giftButton(const json& gift, SharedJson record);
    void arrangeActivityItem();
    void updataGift();

    // Update events: each stores into the record, then redraws its element.
    void updataCombatNumber(const json* combat);
    void updataPower(const json* act);
    void updataSilver(const json* silver);
    void updataGold(const json* gold);
    void updataVip(const json* vip);
    void updataGrade(const json* level);
    void updataExp(const json* exp);
    void updataLevy(const json* times);
    void updataMainTask();
    void updataDailyTask(const json* task);
    void updataTrainHero(const json* seconds);
    void updataRank(const json* rank);
    void updataHitCircle(bool reload);
    void updataMegBox();

    struct Bubble {
        int kind = 0;
        json ids;
        bool used = false;
        engine::NodePtr node;
    };
    const std::vector<Bubble>& bubbles() const { return bubbles_; }
    const json& giftRecord() const { return giftRecord_; }
    const SharedJson& giftStar() const { return giftStar_; }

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

    void redrawTexts();

    json& record();
    static engine::NodePtr redDot(engine::Vec2 at, float drop = 5);
    static void bob(engine::Node& node, float drop);
    bool storeNumber(const char* field, const json* arg);
    void currencyChange(const char* currency, const char* field, const json* arg);
    void drawDigits();
    void drawExp(float full);
    void drawDailyTask();
    void drawLevy();
    void drawRank();
    void drawTrain();
    void trainTick();
    void scrollMainTask();
    void mailDot();
    void placeBubbles();
    void tapBubble(size_t index);
    void bossPrompt();
    void openGift();
    engine::Vec2 fit(engine::Vec2 design, menu::Corner corner) const;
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
    std::vector<Bubble> bubbles_;
    engine::NodePtr bubbleLayer_;
    long long trainLeft_ = 0;
    engine::Node* taskList_ = nullptr;
    int taskRow_ = 0, taskStep_ = 1;
    engine::Node* taskDot_ = nullptr;
    bool giftWired_ = false;
    double redPacketOpenedAt_ = -1e9;
    json giftRecord_;
    SharedJson giftStar_;
    std::array<engine::Node*, 3> giftDots_{};
};
