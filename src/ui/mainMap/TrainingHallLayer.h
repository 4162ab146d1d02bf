// TrainingHallLayer: the home city's training hall. Eight hero frames on the left, one of three
// panels in the middle (durations for a resting hero, its training with leap and quick training,
// or its rebirth), and the eight places on the right. It works on the router's cached "practice"
// reply itself, so what it changes stays there until the next opening replaces it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"
#include "engine/input/Touch.h"
#include "tool/JsonRead.h"

class TrainingHallLayer : public kit::Screen<TrainingHallLayer>, public DialogOwner {
public:
    static constexpr kit::Files kFiles{.layout = "mainMap/jiaochang_1.json", .cacheKey = "practice",
                                       .sheet = "pop/jiaochang.plist", .texture = "pop/jiaochang.png"};
    static inline const kit::RowKind kPlaceRow = {"mainMap/place_row.json",
                                                  {"portrait", "disable", "level_badge", "lv_up_btn", "unlock_btn"},
                                                  "place_row_"};
    static constexpr int kListTag = 1111;
    static constexpr int kConfirmZ = 20;
    static constexpr int kLeapTag = 4801;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "TrainingHallLayer"; }

    void onEnter() override;
    void onExit() override;

    void updae_left_hero();
    void update_right_hero_info();
    void update_rule();
    void update_train(const json& record);
    void update_check();
    void update_turn(const json& number);
    void place_list();
    void start_train();
    void stop_practice();
    void lv_up_place(const json& pid, size_t row);
    void unclock_place(size_t row);
    long long find_short_time() const;
    void go_leap();
    void turn();
    void play_train_hero();
    void quick_train();
    // The bar's steps from the level before to the level after; animated or at once.
    void leap_show(engine::Node* bar, long long before, long long after, float finalFill, long long isturn,
                   const json& number, bool animate);

    // What a test and the tutorial's check read back.
    const json& data() const { return *data_; }
    int selected() const { return bSelect_; }
    int chosenRule() const { return check_select_; }
    bool ruleShown() const { return rule_; }
    long long clock() const { return time_; }
    int page() const { return page_; }
    std::vector<const engine::Node*> pickFrames() const;

private:
    friend class kit::Screen<TrainingHallLayer>;
    void init();
    bool touchBegan(engine::Touch& touch);
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch& touch);

    json& hero();            // the selected hero's entry
    json& placeEntry(size_t at);
    void select(int i, bool fromRow);
    void selectByPlace(size_t at);
    void showPanel(const char* name);
    void drawHeading(const char* panel, const json& h);
    void drawLeapLine(const json& count, bool free);
    void drawCountdown();
    void tick();
    void turnPage(int by);
    void closeHall();
    void confirm(const std::string& lastOfFirstLine, const json& price, const std::string& secondLine,
                 const char* event);
    void sendLevelUp(size_t row);
    void sendUnlock();
    void onTrainMop(const json& count);
    void openQuickTrain();
    void onLeap(const json& reply, const json& info);
    void drawLevel(long long level);
    void endLeap();
    void detachLeap();
    bool leapRunning() const;
    static bool sameHero(const json& a, const json& b);

    std::shared_ptr<json> data_;
    int bSelect_ = 1;
    int check_select_ = 1;
    bool rule_ = false;
    long long time_ = 0;
    std::vector<long long> arrivals_ = std::vector<long long>(10, 0);  // by place position
    size_t shownPlace_ = 0;  // the place whose countdown the training panel shows
    int page_ = 0;
    // The hero a leap is for, and what its end step draws: never into another hero's panel.
    json leapHero_;
    struct LeapEnd {
        long long after = 0;
        float fill = 0;
        long long isturn = 0;
        json number;
        json hero;
        bool detached = false;
    };
    LeapEnd leapEnd_;
    engine::TouchListenerPtr listener_;
};
