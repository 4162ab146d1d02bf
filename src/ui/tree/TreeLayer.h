// TreeLayer: the sacred tree event. Two waterings feed the tree's experience; a full bar grows it
// into the next tree, whose rewards come with the watering and whose blessing lifts every hero.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/SceneKit.h"
#include "base/Screen.h"
#include "engine/base/Types.h"
#include "tool/JsonRead.h"

namespace engine::ui {
class ListView;
}

namespace tree {

constexpr float kBarWidth = 420, kBarHeight = 37, kBarFloor = 40;
constexpr int kRulesZ = 20, kBlessZ = 10, kRewardZ = 20, kToastZ = 30;
using kit::kHintZ;
constexpr float kRewardScale = 0.65f;

// The bar's width; none when it is hidden (no experience). A level that needs 0 or less shows no
// progress, and a ratio past 1 stops at the frame.
std::optional<float> barWidth(double exp, double levelupExp);
// The picture of a reward kind; empty for a kind the tree does not pay (0, or above 7).
std::string rewardPicture(long long kind);
// The rewards of an object keyed "1" to "4" that are shown, in order.
std::vector<const json*> shownRewards(const json& reward);
// The blessing's line for the screen's record.
std::string blessText(const json& record);
// The name colour of a tree level: its quality colour, white outside 1 to 7.
engine::Color3B nameColour(const json& treeId);
// The shade shown at once under `screen`, its sheet loaded, its layout faded in; the root.
engine::Node* openShaded(engine::Node& screen, engine::Node* layout);

}  // namespace tree

class TreeLayer : public kit::Screen<TreeLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "tree/shenshu.json", .sheet = "pop/tree"};
    static inline const kit::RowKind kItem = {
        "tree/tree_item.json",
        {"small_pic", "item_name", "got_stamp", "reward_1", "reward_2", "reward_3", "reward_4", "amount_1", "amount_2",
         "amount_3", "amount_4"},
        "tree_item_"};
    static inline const std::vector<std::string> kWidgets = {
        "tree_pic", "tree_name", "exp_lbl", "exp_bar", "Button_7_0", "Button_7", "Label_26",
        "tree_list", "wanfa_btn", "Button_23", "close_btn"};
    const char* typeName() const override { return "TreeLayer"; }

    void onExit() override;
    void update_ui();
    void init_list();
    void create_tree_reward_layer(const json& reply);
    const json& data() const { return *data_; }

    // One item of the tree list, drawn from its entry; also the level-up panel's tree.
    static void drawTree(engine::Node& row, const json& id, const std::string& name, bool reached, const json& reward);

private:
    friend class kit::Screen<TreeLayer>;
    void init(const json& reply);
    engine::ui::WidgetPtr create_item(size_t index);
    void water(int kind);
    void watered(const json& reply);
    void markReached(const json& treeId);
    void showRules();
    void tick();

    std::shared_ptr<json> data_;
    long long cd_ = 0;
};
