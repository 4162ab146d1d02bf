// BeatLayer: the beaten-box score event. Nine boxes to hit with two hammers, the own score, the
// event countdown and the threshold rewards; it hosts the hammer, top-up score and ranking dialogs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/PopScreen.h"
#include "engine/input/Touch.h"
#include "ui/beat/BeatRules.h"

// What the dialogs may reach of the event screen, held weakly: once it has closed they do nothing.
class BeatHost {
public:
    virtual ~BeatHost() = default;
    virtual bool live() const = 0;
    virtual json& data() = 0;
    virtual void creat_list_item(size_t entry) = 0;
    virtual void beat_animation(int hammer) = 0;
    virtual void reachScore(double score) = 0;
};

class BeatLayer : public kit::PopScreen<BeatLayer>, public BeatHost {
public:
    static constexpr kit::Files kFiles{.layout = "beat/jingxichuida.json", .cacheKey = "beaten", .sheet = "pop/beat"};
    static inline const kit::RowKind kRow = {
        "beat/beat_row.json", {"bar_empty", "bar_fill", "badge", "badge_num", "box_btn", "claim_btn"}, "beat_row_"};
    static inline const std::vector<std::string> kRewardWidgets = {
        "reward_bg", "title", "slot_icon_1", "slot_icon_2", "slot_icon_3", "slot_text_1",
        "slot_text_2", "slot_text_3", "got_stamp", "close_btn"};
    static constexpr const char* kRewardLayout = "beat/beat_reward.json";
    static inline const std::vector<std::string> kWidgets = {
        "right_bg", "score", "Button_5", "rank_btn", "give_score_btn", "cd_bg", "cd_lbl", "reward_list",
        "strip_panel", "close", "prop1", "prop2", "prop3", "prop4", "prop5", "prop6", "prop7", "prop8", "prop9"};
    const char* typeName() const override { return "BeatLayer"; }

    void onEnter() override;
    void onExit() override;

    bool live() const override { return !closing(); }
    json& data() override { return *data_; }
    void creat_list_item(size_t entry) override;
    void beat_animation(int hammer) override;
    void reachScore(double score) override;
    void update_prop(int box);
    std::shared_ptr<engine::Node> reward_layer(size_t entry);
    // The popup of one threshold entry, tagged for the box field to see it.
    static std::shared_ptr<engine::Node> rewardPopup(const json& entry);
    int select() const { return select_; }
    long long cdTime() const { return cd_time; }

private:
    friend class kit::Screen<BeatLayer>;
    void init();
    void tick();
    void set_score(const json& score);
    void initList();
    void drawRow(engine::ui::Widget& row, size_t entry);
    const json& entryAt(size_t entry) const;
    void startStrip();
    void claim(size_t entry);
    void showInfo();
    void openGiveScore();
    void openRank();
    bool onTouchBegan(engine::Touch&) { return true; }
    void onTouchMoved(engine::Touch&) {}
    void onTouchEnded(engine::Touch& touch);

    std::shared_ptr<json> data_;
    long long cd_time = 0;
    int select_ = 1;
    engine::TouchListenerPtr boxListener_;
};
