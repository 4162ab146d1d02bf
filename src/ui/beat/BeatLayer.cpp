/*
 * Runs the beaten-box event screen on one record, data_, which holds the thresholds, the hammers
 * and the countdown. A tap on a box stores it in select_ and opens the hammer dialog; after a hit
 * that dialog calls beat_animation, and the new total comes back through set_score and reachScore.
 * List rows are drawn from data_, so a change has to be written there before creat_list_item
 * redraws the row. Methods that replies or taps can reach late check closing() first.
 */
#include "ui/beat/BeatLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/StringTable.h"
#include "dialog/KillMessageDialog.h"
#include "dialog/PicturePanel.h"
#include "dialog/PopupParts.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "manager/BaseManager.h"
#include "manager/PathManager.h"
#include "tool/CommonTool.h"
#include "ui/beat/BeatSelectLayer.h"
#include "ui/beat/GiveScoreLayer.h"
#include "ui/beat/ScoreRankLayer.h"

namespace {

// The codes are read per request: -2 means "get_activity_info_fail" here and "get_user_info_fail"
// in the table for the top-up score.
constexpr kit::Refusal kClaimRefusals[] = {{-1, {"activity_closed"}},
                                           {-2, {"get_activity_info_fail"}},
                                           {-3, {"beatenbox_get_box_reward_info_fail"}},
                                           {-4, {"beatenbox_get_box_reward_not_reach"}},
                                           {-5, {"reward_had_receive"}},
                                           {-6, {"beatenbox_add_receive_history_fail"}}};
constexpr kit::Refusal kPayInfoRefusals[] = {{-1, {"activity_closed"}}, {-2, {"get_user_info_fail"}}};
constexpr kit::Refusal kRankRefusals[] = {{-1, {"activity_closed"}}};

constexpr engine::Color3B kBadgeColour{201, 48, 22}, kTitleColour{234, 164, 22}, kTextSlotColour{255, 0, 0};
constexpr float kRowHeight = 110, kStripRise = 320, kStripTime = 8, kListScroll = 0.1f;
constexpr float kAnimFrame = 0.1f;
constexpr int kAnimColumns = 3, kAnimFrames = 9, kAnimZ = 50;

using kit::runningScene;

// A layer over everything with the blocker and its shade.
std::shared_ptr<engine::Layer> shadedLayer(const std::string& name) {
    auto layer = engine::Layer::create();
    layer->setName(name);
    layer->addChild(KillMessageDialog::create());
    return layer;
}

void closeOnTap(engine::ui::Button& button, const std::shared_ptr<engine::Node>& layer) {
    // The button belongs to the layer and holds this callback; a strong pointer would close the
    // circle and the layer would never be freed. The lock below also keeps the layer alive until
    // the removal has finished.
    std::weak_ptr<engine::Node> w = layer;
    button.addClickEventListener([w](engine::ui::Widget*) {
        kit::playClick();
        if (auto l = w.lock()) l->removeFromParent();
    });
}

}  // namespace

void BeatLayer::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    // Later code writes into the record by key, which needs an object, so any other value is
    // replaced by an empty one.
    if (!data_->is_object()) *data_ = json::object();
    cd_time = jsonInt(*data_, "cd");
    if (!openPop({kFiles.layout, &kWidgets, kFiles.sheet})) return;
    onClick("close", [](BeatLayer& me) { me.closePop(); });
    onClick("Button_5", [](BeatLayer& me) { me.showInfo(); });
    onClick("rank_btn", [](BeatLayer& me) { me.openGiveScore(); }, kit::Sound | kit::Latch);
    onClick("give_score_btn", [](BeatLayer& me) { me.openRank(); }, kit::Sound | kit::Latch);
    set_score(jsonGet(*data_, "own_chip"));
    // Lets the dialogs set the score label by name, without knowing this class. onExit takes the
    // entry out again.
    if (Global::baseMgr)
        Global::baseMgr->registerFn("set_score", shared(), [](BeatLayer& me, const json& score) { me.set_score(score); });
    tick();
    // Weak, so the schedule this screen owns does not hold the screen in turn.
    std::weak_ptr<BeatLayer> w = weak();
    schedule(
        [w](float) {
            if (auto me = w.lock()) me->tick();
        },
        1.0f, "beat_cd");
    // Boxes count from 1, so 0 matches none and hides every prop until the first tap.
    update_prop(0);
    initList();
    startStrip();
    select_ = 1;
}

void BeatLayer::onEnter() {
    PopScreen::onEnter();
    boxListener_ = kit::listenAhead(weak(), &BeatLayer::onTouchBegan, &BeatLayer::onTouchMoved, &BeatLayer::onTouchEnded);
}

void BeatLayer::onExit() {
    kit::stopListening(boxListener_);
    if (Global::baseMgr) Global::baseMgr->unRegisterFn("set_score", this);
    PopScreen::onExit();
}

// Shows, then lowers: a record with cd 60 gives 60 at once and 59 a second later. The field is
// left at the value the next tick will show, and openRank hands that on to the ranking.
void BeatLayer::tick() {
    kit::setText(widget("cd_lbl"), kit::countdownText(cd_time));
    --cd_time;
}

void BeatLayer::set_score(const json& score) {
    if (closing()) return;
    kit::setText(widget("score"), jsonToStr(score, "0"));
}

void BeatLayer::update_prop(int box) {
    for (int k = 1; k <= beat::kBoxes; ++k) kit::show(widget("prop" + std::to_string(k)), k == box);
}

void BeatLayer::initList() {
    auto* list = widget<engine::ui::ListView>("reward_list");
    if (!list) return;
    list->removeAllItems();
    std::vector<kit::ListEntry> rows = kit::listRows(jsonGet(*data_, "reward"));
    // The first threshold sits at the bottom.
    std::reverse(rows.begin(), rows.end());
    // The place stays with its row through the reversal, and drawRow uses it as the entry number.
    // Three thresholds are thus listed from the top as 3, 2, 1.
    kit::fillList<kit::ListEntry>(*list, typeName(), kRow, rows, [this](engine::ui::Widget& row, const kit::ListEntry& e, size_t) {
        drawRow(row, e.place);
    });
    list->scrollToBottom(kListScroll, true);
}

// Draws one row entirely from the record, both for the first fill and for a row that replaces an
// old one. Entries count from 1; a number outside the list leaves the row with its name alone.
void BeatLayer::drawRow(engine::ui::Widget& row, size_t entry) {
    using engine::ui::findWidget;
    // The name carries the entry number, not the position in the list: the lowest row is number 1.
    row.setName(kRow.prefix + std::to_string(entry));
    const auto entries = jsonList(jsonGet(*data_, "reward"));
    if (entry < 1 || entry > entries.size()) return;
    const json& e = entries[entry - 1].get();
    kit::setText(findWidget(&row, "badge_num"), jsonStr(e, "number"), kBadgeColour);
    // Two things depend on this number: 2 picks the other box picture, and anything above 0 fills
    // the bar.
    const long long open = jsonInt(e, "open");
    if (auto* box = engine::ui::findWidgetAs<engine::ui::Button>(&row, "box_btn"))
        box->loadTextures(open == 2 ? "bxkq.png" : "bx.png", "", "", engine::ui::TextureResType::Plist);
    if (auto* button = engine::ui::findWidgetAs<engine::ui::Button>(&row, "claim_btn")) {
        const beat::Claim look = beat::claimLook(jsonGet(e, "open"));
        button->setTitleText(STRING.text(look.key));
        button->setEnabled(look.live);
        button->setBright(look.live);
    }
    // The bar runs through the rows' middles, from the first threshold up to the last.
    const beat::Segment segment = beat::segmentOf(entry, entries.size());
    for (const char* part : {"bar_empty", "bar_fill"}) {
        engine::Node* bar = findWidget(&row, part);
        if (!bar) continue;
        const float w = bar->getContentSize().width;
        // With a row height of 110, the bottom row's bar runs from 55 to 110, a middle one from 0
        // to 110 and the top one from 0 to 55, so neighbours meet at the row edges. A segment that
        // is none of these gets 55 to 55, a bar of no height. The constant has to agree with the
        // height of the row layout.
        const float from = segment == beat::Segment::Top || segment == beat::Segment::Middle ? 0 : kRowHeight / 2;
        const float to = segment == beat::Segment::Bottom || segment == beat::Segment::Middle ? kRowHeight : kRowHeight / 2;
        bar->setAnchorPoint({0.5f, 0});
        bar->setPosition({bar->getPosition().x, from});
        bar->setContentSize({w, to - from});
    }
    kit::show(findWidget(&row, "bar_fill"), open > 0);
    // The callback keeps the entry number and not the record, so the popup shows what data_ holds
    // at the time of the tap.
    kit::onCell<BeatLayer>(row, "box_btn", weak(), [entry](BeatLayer& me) {
        if (engine::Scene* scene = runningScene()) scene->addChild(me.reward_layer(entry), beat::kPopupZ);
    });
    kit::onCell<BeatLayer>(row, "claim_btn", weak(), [entry](BeatLayer& me) { me.claim(entry); }, kit::Sound | kit::Latch);
}

// Gives a null record for an entry outside the list, so callers need no range check. The reference
// points into data_ and must not be kept across changes to the list.
const json& BeatLayer::entryAt(size_t entry) const {
    const auto entries = jsonList(jsonGet(*data_, "reward"));
    return entry >= 1 && entry <= entries.size() ? entries[entry - 1].get() : jsonNull();
}

void BeatLayer::creat_list_item(size_t entry) {
    if (closing()) return;
    auto* list = widget<engine::ui::ListView>("reward_list");
    const size_t count = jsonListSize(jsonGet(*data_, "reward"));
    // The position below is worked out from the record, so it is right only while list and record
    // have the same number of rows. With 5 entries, entry 1 is item 4, the lowest, and entry 5 is
    // item 0.
    if (!list || entry < 1 || entry > count || list->itemCount() != count) return;
    // Entry i is item count - i, counting from 0: the first entry is the lowest row.
    const size_t at = count - entry;
    // The new row is loaded and drawn before the old one is taken out, so a layout that fails to
    // load leaves the old row in place.
    auto row = kit::loadRow(typeName(), kRow, at + 1);
    if (!row) return;
    drawRow(*row, entry);
    list->removeItem(at);
    list->insertCustomItem(row, at);
}

void BeatLayer::reachScore(double score) {
    if (closing()) return;
    // reach gets the stored list itself, not a copy, and names the entries whose rows must be
    // redrawn for this score.
    for (size_t entry : beat::reach((*data_)["reward"], score)) creat_list_item(entry);
}

std::shared_ptr<engine::Node> BeatLayer::reward_layer(size_t entry) { return rewardPopup(entryAt(entry)); }

std::shared_ptr<engine::Node> BeatLayer::rewardPopup(const json& e) {
    auto layer = shadedLayer("beat_reward_layer");
    layer->setTag(beat::kRewardTag);
    engine::Node* panel = kit::bindLayout(*layer, "BeatLayer", kRewardLayout, kRewardWidgets);
    if (!panel) return layer;
    using engine::ui::findWidget;
    kit::setText(findWidget(panel, "title"), jsonStr(e, "number") + STRING.text("score") + STRING.text("get_reward"), kTitleColour);
    // Each of the three slots reads its own pair of fields, "type1" with "value1" and so on. A
    // kind without a picture hides the icon.
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k);
        const long long kind = jsonInt(e, "type" + n);
        const std::string value = jsonStr(e, "value" + n);
        const std::string icon = beat::slotPicture(kind);
        engine::Node* picture = findWidget(panel, "slot_icon_" + n);
        kit::show(picture, !icon.empty());
        if (!icon.empty()) kit::setFrame(picture, icon);
        engine::Node* text = findWidget(panel, "slot_text_" + n);
        // A text slot shows its value as it is, in its own colour. Other kinds show an amount, so
        // 5 becomes "x5", or nothing when there is no picture.
        if (kind == beat::kTextSlot)
            kit::setText(text, value, kTextSlotColour);
        else
            kit::setText(text, icon.empty() ? "" : "x" + value, engine::Color3B{255, 255, 255});
    }
    kit::show(findWidget(panel, "got_stamp"), false);
    if (auto* close = engine::ui::findWidgetAs<engine::ui::Button>(panel, "close_btn")) closeOnTap(*close, layer);
    return layer;
}

void BeatLayer::claim(size_t entry) {
    if (closing()) return;
    const json& e = entryAt(entry);
    if (!e.is_object()) return;
    request({.key = "beatenbox_get_box_reward", .fields = {{"id", jsonGet(e, "id")}}, .refusalField = "",
             .refusals = kClaimRefusals},
            [entry](BeatLayer& me, const json& reply) {
                kit::fireTotals(reply, {.act = "all_act", .silver = "all_silver", .gold = "all_gold"});
                // The popup is the same one the box button opens, where the stamp is hidden; a
                // claim turns the stamp on before the popup is shown.
                auto popup = me.reward_layer(entry);
                if (auto* stamp = engine::ui::findWidget(popup.get(), "got_stamp")) stamp->setVisible(true);
                if (auto* panel = engine::ui::findWidget(popup.get(), "reward_bg")) CommonTool::ScaleShow(panel->getParent());
                if (engine::Scene* scene = runningScene()) scene->addChild(popup, beat::kPopupZ);
                // These are references into data_, so writing through them changes the record. The
                // entry is checked again because the list may have changed since the request was
                // sent.
                auto entries = jsonList((*me.data_)["reward"]);
                if (entry > entries.size() || !entries[entry - 1].get().is_object()) return;
                // Must come before the redraw, which reads this field; the other way round the row
                // would come back as still claimable.
                entries[entry - 1].get()["open"] = 2;
                me.creat_list_item(entry);
            });
}

void BeatLayer::onTouchEnded(engine::Touch& touch) {
    if (closing()) return;
    engine::Scene* scene = runningScene();
    if (!scene || !beat::boxesFree(*scene)) return;
    for (int k = 1; k <= beat::kBoxes; ++k) {
        engine::Node* box = widget("prop" + std::to_string(k));
        if (!box || !box->getParent()) continue;
        // The prop's position is relative to its parent, so the touch is brought into that space
        // before the two are compared.
        const engine::Vec2 at = box->getParent()->convertToNodeSpace(touch.getLocation());
        if (!CommonTool::containPointBuyNode(at.x, at.y, *box)) continue;
        update_prop(k);
        select_ = k;
        // While the hammer dialog is open, a tap on another box just moves select_; the dialog
        // stays and its next hit plays on the new box.
        if (!scene->getChildByTag(beat::kSelectTag)) {
            auto dialog = BeatSelectLayer::create(std::static_pointer_cast<BeatHost>(shared()));
            dialog->setTag(beat::kSelectTag);
            scene->addChild(dialog, beat::kSelectZ);
        }
        return;
    }
}

// Plays on the box in select_ at the time of the reply, so a tap on another box during the request
// moves the animation there.
void BeatLayer::beat_animation(int hammer) {
    if (closing()) return;
    engine::Node* box = widget("prop" + std::to_string(select_));
    if (!box || !box->getParent()) return;
    // The strip becomes a child of this layer, so the box's position goes from its parent's space
    // through the world into the layer's own.
    const engine::Vec2 at = convertToNodeSpace(box->getParent()->convertToWorldSpace(box->getPosition()));
    auto strip = engine::Sprite::create();
    strip->setName("beat_anim");
    strip->setContentSize({339, 299});
    strip->setPosition(at);
    addChild(strip, kAnimZ);
    // The strip runs the action that holds this callback, so it is still there when the callback
    // fires. A shared pointer here would make the strip own itself.
    engine::Sprite* raw = strip.get();
    const std::string file = PathManager().getPop("beatenboxpop_anim" + std::to_string(hammer) + ".png");
    strip->runAction(CommonTool::PlayFrameAction(file, kAnimColumns, kAnimFrames, kAnimFrame, [raw] { raw->removeFromParent(); }));
}

void BeatLayer::startStrip() {
    auto* panel = widget("strip_panel");
    if (!panel) return;
    for (int k = 0; k < 2; ++k) {
        auto strip = engine::ui::ImageView::create("exercisepop_exp_bg.png", engine::ui::TextureResType::Plist);
        strip->setName("strip_" + std::to_string(k + 1));
        strip->setTouchEnabled(false);
        strip->setAnchorPoint({0.5f, 0});
        // The second strip starts 320 below the first and both rise 320 in 8 seconds. At the end
        // the second stands where the first began, so putting both back to their starts shows no
        // jump.
        const engine::Vec2 start{panel->getContentSize().width / 2, -kStripRise * static_cast<float>(k)};
        strip->setPosition(start);
        strip->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveBy::create(kStripTime, {0, kStripRise}), engine::Place::create(start)})));
        panel->addChild(strip);
    }
}

void BeatLayer::showInfo() {
    auto layer = popup::picturePanel("beat_info", "beatenboxpop_info_bg.png");
    layer->setTag(beat::kInfoTag);
    if (engine::Scene* scene = runningScene()) scene->addChild(layer, beat::kPopupZ);
}

void BeatLayer::openGiveScore() {
    if (closing()) return;
    request({.key = "beatenbox_get_pay_chip_info", .refusalField = "", .refusals = kPayInfoRefusals},
            [](BeatLayer& me, const json& reply) {
                engine::Scene* scene = runningScene();
                if (!scene) return;
                auto dialog = GiveScoreLayer::create(reply, std::static_pointer_cast<BeatHost>(me.shared()));
                dialog->setTag(beat::kGiveTag);
                scene->addChild(dialog, beat::kDialogZ);
            });
}

void BeatLayer::openRank() {
    if (closing()) return;
    request({.key = "beatenbox_get_rank_list", .refusalField = "", .refusals = kRankRefusals},
            [](BeatLayer& me, const json& reply) {
                engine::Scene* scene = runningScene();
                if (!scene) return;
                // The reply is const, so the countdown is added to a copy, which ScoreRankLayer
                // reads as its own "cd".
                json ranking = reply;
                ranking["cd"] = me.cd_time;
                auto dialog = ScoreRankLayer::create(ranking);
                dialog->setTag(beat::kRankTag);
                scene->addChild(dialog, beat::kDialogZ);
            });
}
