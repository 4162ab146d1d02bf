/*
 * Shows the sacred tree with its growth bar, two watering buttons, a countdown and a list of trees
 * with their rewards. The screen works on its own copy of the opening reply, data_. A watering
 * reply is merged into that copy and the widgets are redrawn from it, and a level-up also opens a
 * reward panel. The list row is stamped as reached only when the player confirms that panel,
 * through markReached. The functions in namespace tree hold the rules for bar width, pictures and
 * texts, apart from the widgets.
 */
#include "ui/tree/TreeLayer.h"

#include <cmath>

#include "base/Global.h"
#include "base/IconTextLine.h"
#include "base/PopScreen.h"
#include "base/SceneKit.h"
#include "commonData/CombatInfo.h"
#include "commonData/StringTable.h"
#include "dialog/HintDialog.h"
#include "dialog/KillMessageDialog.h"
#include "dialog/PicturePanel.h"
#include "dialog/PopupParts.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "tool/CommonTool.h"
#include "ui/tree/TreeBlessLayer.h"

namespace tree {

namespace {

constexpr double kFloorRatio = 0.095;
constexpr engine::Color3B kFreeColour{255, 0, 0}, kPriceColour{255, 233, 0}, kNameColour{255, 220, 0};

constexpr kit::Refusal kWaterRefusals[] = {{-1, {"activity_closed"}},
                                           {-2, {"get_user_info_fail"}},
                                           {-3, {"sacredtreepop_free_use_fail"}},
                                           {-4, {"gold_not_enough_for_star"}},
                                           {-5, {"sacredtreepop_is_full"}}};

using kit::addToScene;

}  // namespace

// No value means no experience yet: update_ui hides the bar and leaves its size alone. A
// requirement of 0 or less gives width 0, tested before the division, and is hidden as well. Of
// 100 needed, 5 is a ratio of 0.05, under 0.095, and gets the fixed kBarFloor; 50 gives half of
// kBarWidth; 150 is capped at the full width.
std::optional<float> barWidth(double exp, double levelupExp) {
    if (exp == 0) return std::nullopt;
    if (levelupExp <= 0) return 0.0f;
    const double ratio = exp / levelupExp;
    if (ratio < kFloorRatio) return kBarFloor;
    return static_cast<float>(kBarWidth * std::min(ratio, 1.0));
}

// Kinds run from 1 to 7 and map to indexes 0 to 6. Any other kind gives an empty name, which
// shownRewards takes as a line to leave out.
std::string rewardPicture(long long kind) {
    static const char* const pictures[] = {"diamond.png",        "practicepop_ft.png", "silver.png", "rune2.png",
                                           "rune3.png",          "original_soul.png",  "stone.png"};
    return kind >= 1 && kind <= 7 ? pictures[kind - 1] : "";
}

// Reads the keys "1" to "4" and closes the gaps: if only 1 and 3 have a known kind, they come back
// as the first two entries. The result points into the given reward, so that value must outlive
// it.
std::vector<const json*> shownRewards(const json& reward) {
    std::vector<const json*> out;
    for (int k = 1; k <= 4; ++k) {
        const json& line = jsonGet(reward, std::to_string(k));
        if (!rewardPicture(jsonInt(line, "type")).empty()) out.push_back(&line);
    }
    return out;
}

std::string blessText(const json& record) {
    const json& t = jsonGet(record, "tree");
    // Tree 1 has a fixed text in place of the name and the hero health bonus.
    if (jsonInt(t, "tree_id") == 1) return STRING.text("ID_14");
    return jsonStr(t, "name") + "  " + STRING.text("all_hero_add_hp") + "+" + jsonStr(t, "buff") + "%";
}

engine::Color3B nameColour(const json& treeId) { return CombatInfo().qualityColor(jsonToInt(treeId)); }

// Adds the shade at z -1, behind children with the default order. Callers stop their set-up when
// the returned root is null.
engine::Node* openShaded(engine::Node& screen, engine::Node* layout) {
    screen.addChild(KillMessageDialog::create(), -1);
    return kit::popRootOf(layout);
}

}  // namespace tree

// Fills one row, for the list and the reward panel alike. All four reward slots are shown or
// hidden explicitly, so a tree with two rewards leaves no sample content in slots 3 and 4.
void TreeLayer::drawTree(engine::Node& row, const json& id, const std::string& name, bool reached, const json& reward) {
    using engine::ui::findWidget;
    kit::setFrame(findWidget(&row, "small_pic"), "sacredtreepop_tree_" + jsonToStr(id) + ".png");
    kit::setText(findWidget(&row, "item_name"), name, tree::kNameColour);
    kit::show(findWidget(&row, "got_stamp"), reached);
    const std::vector<const json*> lines = tree::shownRewards(reward);
    for (size_t k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        const bool on = k <= lines.size();
        kit::show(findWidget(&row, "reward_" + n), on);
        kit::show(findWidget(&row, "amount_" + n), on);
        if (!on) continue;
        const json& line = *lines[k - 1];
        kit::setFrame(findWidget(&row, "reward_" + n), tree::rewardPicture(jsonInt(line, "type")));
        kit::setText(findWidget(&row, "amount_" + n), "x" + jsonStr(line, "value"));
    }
}

void TreeLayer::init(const json& reply) {
    // A reply that is not an object becomes an empty one, so the later writes by key have an
    // object to go into.
    data_ = std::make_shared<json>(reply.is_object() ? reply : json::object());
    cd_ = jsonInt(*data_, "cd");
    // The sheet is loaded before the layout is bound and the tree pictures are set; onExit unloads
    // it.
    kit::loadSheet(std::string(kFiles.sheet) + ".plist");
    if (!tree::openShaded(*this, bind(kFiles.layout, kWidgets))) return;
    // The close takes the screen away at once, without a fade.
    onClick("close_btn", [](TreeLayer& me) {
        if (me.beginClose()) me.removeFromParent();
    });
    onClick("wanfa_btn", [](TreeLayer& me) { me.showRules(); });
    // The record is read at the tap, so a blessing opened after a level-up already shows the new
    // tree and bonus.
    onClick("Button_23", [](TreeLayer& me) {
        tree::addToScene(TreeBlessLayer::create(*me.data_), tree::kBlessZ);
    });
    // The kind sent must match the price shown: update_ui puts price "1" on Button_7_0 and price
    // "2" on Button_7.
    onClick("Button_7_0", [](TreeLayer& me) { me.water(1); }, kit::Sound | kit::Latch);
    onClick("Button_7", [](TreeLayer& me) { me.water(2); }, kit::Sound | kit::Latch);
    update_ui();
    // Fills the countdown at once; the timer's first call comes a second later.
    tick();
    std::weak_ptr<TreeLayer> w = weak();
    schedule(
        [w](float) {
            if (auto me = w.lock()) me->tick();
        },
        1.0f, "tree_cd");
    init_list();
}

// Shows the value first and lowers it afterwards, so a cd of 60 reads 60 on opening and 59 one
// second later.
void TreeLayer::tick() {
    kit::setText(widget("Label_26"), kit::countdownText(cd_));
    --cd_;
}

void TreeLayer::update_ui() {
    const json& d = *data_;
    const json& t = jsonGet(d, "tree");
    kit::setFrame(widget("tree_pic"), "sacredtreepop_left_" + jsonStr(t, "tree_id") + ".jpg");
    const json& price = jsonGet(d, "price");
    if (auto* second = widget<engine::ui::Button>("Button_7")) second->setTitleText(jsonStr(price, "2"));
    if (auto* first = widget<engine::ui::Button>("Button_7_0")) {
        // A time of 1 makes the first button's watering free: it gets its own textures, the free
        // text and red lettering. Both branches set everything, so the button also changes back
        // once the free one is spent.
        const bool free = jsonInt(d, "time") == 1;
        if (free)
            first->loadTextures("btn_gray_middle_0.png", "btn_gray_middle_1.png", "btn_gray_middle_2.png",
                                engine::ui::TextureResType::Plist);
        else
            first->loadTextures("huisezz.png", "huisezzax.png", "huisezzhs.png", engine::ui::TextureResType::Plist);
        first->setTitleText(free ? STRING.text("this_free") : jsonStr(price, "1"));
        first->setTitleColor(free ? tree::kFreeColour : tree::kPriceColour);
    }
    // A btn_status of 0 means watering is open. Enabled and bright are set together so that the
    // look matches whether the button reacts.
    const bool open = jsonInt(d, "btn_status") == 0;
    for (const char* name : {"Button_7_0", "Button_7"})
        if (auto* b = widget<engine::ui::Button>(name)) {
            b->setEnabled(open);
            b->setBright(open);
        }
    kit::setText(widget("exp_lbl"), jsonStr(d, "exp") + "/" + jsonStr(d, "levelup_exp"));
    if (auto* bar = widget("exp_bar")) {
        const std::optional<float> width = tree::barWidth(jsonNum(d, "exp"), jsonNum(d, "levelup_exp"));
        bar->setVisible(width.has_value() && *width > 0);
        if (width) bar->setContentSize({*width, tree::kBarHeight});
    }
    kit::setText(widget("tree_name"), jsonStr(t, "name"), tree::nameColour(jsonGet(t, "tree_id")));
}

// Builds a single row for a zero-based index, while the row loader is given a number counted from
// 1. It returns null when the index is past the list or the row fails to load.
engine::ui::WidgetPtr TreeLayer::create_item(size_t index) {
    auto entries = jsonList(jsonGet(*data_, "list"));
    if (index >= entries.size()) return nullptr;
    auto row = kit::loadRow(typeName(), kItem, index + 1);
    if (!row) return nullptr;
    const json& e = entries[index].get();
    drawTree(*row, jsonGet(e, "id"), jsonStr(e, "name"), jsonInt(e, "status") == 1, jsonGet(e, "reward"));
    return row;
}

// Fills the list once at opening. Later changes go through markReached, which swaps a single row.
void TreeLayer::init_list() {
    auto* list = widget<engine::ui::ListView>("tree_list");
    if (!list) return;
    list->removeAllItems();
    const std::vector<kit::ListEntry> rows = kit::listRows(jsonGet(*data_, "list"));
    kit::fillList<kit::ListEntry>(*list, typeName(), kItem, rows,
                                  [](engine::ui::Widget& row, const kit::ListEntry& e, size_t) {
                                      const json& r = *e.record;
                                      drawTree(row, jsonGet(r, "id"), jsonStr(r, "name"), jsonInt(r, "status") == 1,
                                               jsonGet(r, "reward"));
                                  });
}

void TreeLayer::showRules() { tree::addToScene(popup::picturePanel("tree_rules", "shenshuwanfa.png"), tree::kRulesZ); }

void TreeLayer::water(int kind) {
    if (closing()) return;
    request({.key = "sacredtree_watering", .fields = {{"type", kind}}, .refusalField = "", .refusals = tree::kWaterRefusals},
            [](TreeLayer& me, const json& reply) { me.watered(reply); });
}

void TreeLayer::watered(const json& reply) {
    kit::fireTotals(reply, {.silver = "all_silver", .gold = "all_gold"});
    std::vector<std::pair<engine::NodePtr, float>> pieces;
    auto text = kit::lineText(STRING.text("water_success") + jsonStr(reply, "add_exp"), 24, "water_text");
    // A multiple above 1 adds a picture chosen by its number, so 3 asks for common_crit3.png;
    // otherwise the toast is text alone.
    const long long multiple = jsonInt(reply, "multiple");
    engine::NodePtr toast =
        multiple > 1 ? kit::line("water_toast", {{text, 1.0f}, {kit::lineIcon("common_crit" + std::to_string(multiple) + ".png", "crit_pic"), 1.0f}})
                     : kit::line("water_toast", {{text, 1.0f}});
    tree::addToScene(HintDialog::createWithNode(toast), tree::kToastZ);
    json& d = *data_;
    // A level-up opens the reward panel and stores the new tree's id, name and bonus, which the
    // redraw below needs for its picture, name and colour. The list entry is left alone until the
    // player confirms.
    if (jsonNum(reply, "levelup") > 0) {
        create_tree_reward_layer(reply);
        json& t = d["tree"];
        if (!t.is_object()) t = json::object();
        t["tree_id"] = jsonGet(reply, "tree_id");
        t["name"] = jsonGet(reply, "tree_name");
        t["buff"] = jsonGet(reply, "buff");
    }
    // What the reply leaves out keeps its value.
    const std::pair<const char*, const char*> fields[] = {
        {"btn_status", "btn_status"}, {"time", "time"}, {"now_exp", "exp"}, {"levelup_exp", "levelup_exp"}};
    // Each pair is the reply's key and the record's key; they differ for now_exp, which is stored
    // as exp.
    for (const auto& f : fields)
        if (jsonHas(reply, f.first)) d[f.second] = jsonGet(reply, f.first);
    update_ui();
}

// Builds the panel in code: shade, background at z 1, then tree row and button at z 2. The row is
// the same kind the list uses, without the stamp, and takes its reward from the first element of
// the reply's reward array. If it cannot be loaded, the panel still opens with its button.
void TreeLayer::create_tree_reward_layer(const json& reply) {
    auto layer = engine::Layer::create();
    layer->setName("tree_reward_layer");
    layer->addChild(KillMessageDialog::create());
    auto bg = engine::ui::ImageView::create("sacredtreepop_reward_bg.png", engine::ui::TextureResType::Plist);
    bg->setName("reward_bg");
    bg->setPosition({568, 384});
    bg->setContentSize({520, 380});
    bg->ignoreContentAdaptWithSize(false);
    layer->addChild(bg, 1);
    if (auto row = kit::loadRow(typeName(), kItem, 1)) {
        row->setName("reward_tree");
        drawTree(*row, jsonGet(reply, "tree_id"), jsonStr(reply, "tree_name"), false,
                 jsonGet(jsonGet(reply, "reward"), size_t{0}));
        row->setAnchorPoint({0.5f, 0.5f});
        row->setPosition({568, 404});
        layer->addChild(row, 2);
    }
    auto button = popup::frameButton("btn_yellow_middle_0.png", "btn_yellow_middle_1.png");
    button->setName("complete_btn");
    button->setTitleText(STRING.text("complete"));
    button->setTitleFontSize(24);
    button->setPosition({568, 240});
    std::weak_ptr<TreeLayer> w = weak();
    // The layer owns the button and the button owns its handler, so a strong reference here would
    // be a cycle that keeps the panel alive.
    std::weak_ptr<engine::Node> panel = layer;
    // Copied because the handler runs on a later tap, when the reply may no longer exist.
    const json treeId = jsonGet(reply, "tree_id");
    button->addClickEventListener([w, panel, treeId](engine::ui::Widget*) {
        kit::playClick();
        kit::showHint(STRING.text("complete_success"), tree::kHintZ);
        // Both references are checked separately, so the panel still closes when the tree screen
        // has already gone. Removing the panel comes last, since it may destroy the button that
        // owns this handler.
        if (auto me = w.lock()) me->markReached(treeId);
        if (auto l = panel.lock()) l->removeFromParent();
    });
    layer->addChild(button, 2);
    tree::addToScene(layer, tree::kRewardZ);
}

void TreeLayer::markReached(const json& treeId) {
    if (closing()) return;
    // The grown tree is entry tree_id - 1 of the list, counted from 1.
    const long long at = jsonToInt(treeId) - 2;
    auto entries = jsonList((*data_)["list"]);
    // Tree 3 gives index 1, the second entry. Tree 1 gives -1 and stops here, as does an id beyond
    // the list.
    if (at < 0 || at >= static_cast<long long>(entries.size())) return;
    json& entry = entries[static_cast<size_t>(at)].get();
    if (!entry.is_object()) return;
    // Written before the row is rebuilt, because create_item reads the status from the record to
    // decide on the stamp.
    entry["status"] = 1;
    auto* list = widget<engine::ui::ListView>("tree_list");
    if (!list || static_cast<size_t>(at) >= list->itemCount()) return;
    // The new row is made before the old one is removed, so a failed load leaves the list as it
    // was. Inserting at the same index keeps rows and entries in step.
    if (auto row = create_item(static_cast<size_t>(at))) {
        list->removeItem(static_cast<size_t>(at));
        list->insertCustomItem(row, static_cast<size_t>(at));
    }
}

void TreeLayer::onExit() {
    unscheduleAllCallbacks();
    kit::unloadSheet(std::string(kFiles.sheet) + ".plist", std::string(kFiles.sheet) + ".png");
    kit::Screen<TreeLayer>::onExit();
}
