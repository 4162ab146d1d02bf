// MainMissionLayer: the main and side quests. A quest not yet done offers a jump to where it is
// fulfilled; a done one offers its reward, after which the list is the server's new one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "tool/JsonRead.h"

namespace engine::ui {
class ListView;
}

namespace quest {

// One row of the list: a section header (entry 1 main, 2 side of mission_title) or a quest, by
// its place in the reply's list (from 0).
struct Row {
    int header = 0;
    size_t quest = 0;
};
// Headers at 1 and m + 2 around the m main quests, then the side quests; the first header goes
// when there are no main quests.
std::vector<Row> rows(const json& list);

// Where a quest's go button leads.
struct Jump {
    const char* key = nullptr;  // null: no jump
    bool greyed = false;        // 20: nothing to go to
};
Jump jump(long long taskType);

enum class Action { None, Go, Claim };
struct Button {
    const char* label;  // a text key; null: empty
    bool enabled;
    Action action;
};
Button button(const json& quest);

// The picture of a reward code, with ".png"; empty for a code the table does not know.
std::string rewardPicture(long long code);

}  // namespace quest

class MainMissionLayer : public kit::Screen<MainMissionLayer> {
public:
    static constexpr kit::Files kFiles{.cacheKey = "main_quest", .sheet = "pop/mainmission.plist",
                                       .texture = "pop/mainmission.png"};
    static inline const kit::RowKind kHeader = {"mainmission/quest_header.json", {"header_lbl"}, "quest_row_"};
    static inline const kit::RowKind kQuest = {
        "mainmission/quest_row.json",
        {"target_lbl", "reward_lbl", "reward_pic", "reward_num", "desc_title", "desc_lbl", "done_stamp", "quest_btn"},
        "quest_row_"};
    static constexpr int kZ = 10;
    static constexpr float kListWidth = 615, kListHeight = 500;
    static constexpr float kPanelWidth = 720, kPanelHeight = 560;
    static constexpr float kFade = 0.2f;
    const char* typeName() const override { return "MainMissionLayer"; }

    void onEnter() override;
    void onExit() override;

    void updata_list();
    void go(long long taskType, size_t questPlace);
    void get_reward(const json& taskId);

    const json& data() const { return *data_; }

private:
    friend class kit::Screen<MainMissionLayer>;
    void init();
    void fillQuest(engine::ui::Widget& row, size_t questPlace);
    void close();

    bool touchBegan(engine::Touch&) { return true; }
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch&) {}

    std::shared_ptr<json> data_;  // the cached "main_quest" reply
    std::weak_ptr<engine::Node> blocker_;  // on the running scene, under this screen
    engine::ui::ListView* list_ = nullptr;
    engine::TouchListenerPtr listener_;
};
