/*
 * Draws a popup with three chests over a star record shared with other code, and sends the claim
 * for the chest the player picks. init builds the fixed parts once and ends in select, which
 * passes the chosen tier's record to showThing for the parts that change. A claim goes through
 * claim to onClaim, which marks the tier in the shared record and redraws from there, so the
 * record stays the one source of what is shown. box_id holds the tier on view and busy_ holds back
 * a second claim while one is out. Tiers count from 1, while the arrays that hold their nodes
 * count from 0.
 */
#include "dialog/GkStarGiftDialog.h"

#include <utility>

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/EffectsInfo.h"
#include "commonData/LvOpenFuncInfo.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "dialog/GKInfoDialog.h"
#include "dialog/PopupParts.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "tool/CommonTool.h"

namespace {

using engine::ui::TextureResType;

// Indexed by tier minus 1. The chests stand 165 apart, and the same x values place each tier's
// glow, marks and threshold number, so a change here moves the whole column.
constexpr float kChestX[GkStarGiftDialog::kTiers] = {403, 568, 733};
constexpr float kChestY = 545;
constexpr float kMarkY = 478;
constexpr float kMarkGap = 32;
constexpr float kStripY = 440;
constexpr float kTextY = 405;
constexpr float kNumberY = 355;
constexpr float kRewardY = 262;
constexpr float kButtonY = 175;

// Codes 1 to 10 of the chests; 4 (an item) draws from its info record instead.
const char* cellPicture(long long code) { return code == 10 ? "stone.png" : rewardPicture(code); }

// The new balances a claim reply may carry and the HUD events that show them.
constexpr std::pair<const char*, const char*> kBalanceEvents[] = {
    {"silver", "updataSilver"}, {"gold", "updataGold"}, {"act", "updataPower"}};

constexpr auto& slotKey = kit::nth<int>;

using kit::named;

// Tier 2 gives "stat_box_20_open.png" or "stat_box_20_close.png".
std::string chestPicture(int t, bool open) {
    return "stat_box_" + std::to_string(t * 10) + (open ? "_open.png" : "_close.png");
}

}  // namespace

// With a threshold of 15 on tier 2, mark 1 needs now × 2 >= 15, so 7 stars leave it grey and 8
// light it; mark 2 needs the full 15. The test on t turns down a tier of 0.
bool GkStarGiftDialog::markBright(double now, double threshold, int k, int t) {
    // Compared as now × t against threshold × k: no division, so 7.5 stays 7.5.
    return t > 0 && now * t >= threshold * k;
}

std::vector<int> GkStarGiftDialog::shownSlots(const json& tier) {
    std::vector<int> out;
    for (int slot = 1; slot <= 3; ++slot) {
        const long long code = jsonInt(tier, slotKey("type", slot));
        // An item counts only with an info object to draw from, and another code only with a
        // picture. cell does not repeat these tests, so a slot has to pass here before it is
        // drawn.
        if (code == 4 ? jsonGet(tier, slotKey("info", slot)).is_object() : cellPicture(code) != nullptr)
            out.push_back(slot);
    }
    return out;
}

// Offsets are symmetric about 0. shownSlots yields at most three slots, so the default answers for
// an empty tier, where showThing's loop then reads no offset.
std::vector<float> GkStarGiftDialog::cellOffsets(size_t n) {
    switch (n) {
        case 1: return {0};
        case 2: return {-100, 100};
        case 3: return {-143, 0, 143};
        default: return {};
    }
}

void GkStarGiftDialog::init(SharedJson star) {
    setName(typeName());
    // A null record becomes an empty object, because tier and tierRecord dereference star_ without
    // testing it.
    star_ = star ? std::move(star) : std::make_shared<json>(json::object());
    blocker_ = kit::putBlocker();
    // Loaded before the pictures below are made by frame name; onExit unloads the same sheet.
    kit::loadSheet(kFiles.sheet);
    const engine::Vec2 c = dialogkit::screenCentre();

    auto panel = named(dialogkit::picture("sb_backGround.png"), "panel");
    panel->setScale9Enabled(true);
    panel->setContentSize({593, 500});
    panel->setPosition(c);
    addChild(panel, 0);
    // The local shared pointers end with init. panel_, boxes_, glows_ and number_ are bare
    // pointers to nodes that stay alive as children of this layer.
    panel_ = panel.get();
    auto header = named(dialogkit::picture("star_box_header.png"), "header");
    header->setPosition(c.x, c.y + 250);
    addChild(header, 1);
    auto closeBtn = named(popup::frameButton("btn_close_0.png", "btn_close_1.png"), "close_btn");
    closeBtn->setPosition(c.x + 277, c.y + 230);
    // The button is a child of the dialog, so its handler holds a weak pointer; a strong one would
    // make the dialog keep itself alive.
    closeBtn->addClickEventListener([w = weak()](engine::ui::Widget*) {
        if (auto me = w.lock()) me->close();
    });
    addChild(closeBtn, 3);

    const double now = jsonNum(*star_, "now");
    for (int t = 1; t <= kTiers; ++t) {
        const json& record = tier(t);
        const long long status = jsonInt(record, "status");
        // Only status 0 draws a closed chest. A claimable one (status 1) is already open, so a
        // claim that moves it to 2 needs no new chest picture.
        auto box = named(engine::ui::ImageView::create(chestPicture(t, status != 0), TextureResType::Plist),
                         "star_box_" + std::to_string(t));
        box->setPosition(kChestX[t - 1], kChestY);
        box->setTouchEnabled(true);
        box->addClickEventListener([w = weak(), t](engine::ui::Widget*) {
            auto me = w.lock();
            if (!me || me->closing()) return;
            kit::playClick();
            me->select(t);
        });
        addChild(box, 2);
        boxes_[t - 1] = box.get();
        // Only a claimable tier gets a glow. The other entries of glows_ stay null, which onClaim
        // tests for.
        if (status == 1) {
            auto glow = named(EffectsInfo::gkBoxEffects(), "box_glow_" + std::to_string(t));
            glow->setPosition(kChestX[t - 1], kChestY);
            addChild(glow, 3);
            glows_[t - 1] = glow.get();
        }
        const double threshold = jsonNum(record, "star");
        for (int k = 1; k <= t; ++k) {
            auto mark = named(dialogkit::picture(markBright(now, threshold, k, t) ? "star_bright.png" : "star_grey.png"),
                              "star_mark_" + std::to_string(t) + "_" + std::to_string(k));
            // Centres the row of t marks under its chest: tier 3 gets offsets -32, 0 and 32, tier
            // 2 gets -16 and 16. The division must stay in floating point; whole numbers would put
            // tier 2 at 0 and 32.
            mark->setPosition(kChestX[t - 1] + (k - (t + 1) / 2.0f) * kMarkGap, kMarkY);
            addChild(mark, 2);
        }
    }

    auto strip = named(dialogkit::picture("star_box_strip.png"), "star_strip");
    strip->setPosition(c.x, kStripY);
    addChild(strip, 1);
    for (int t = 1; t <= kTiers; ++t) {
        auto number = named(dialogkit::label(jsonStr(tier(t), "star", "0"), 25), "threshold_" + std::to_string(t));
        number->setAnchorPoint({0.5f, 0.5f});
        number->setPosition(kChestX[t - 1], kStripY);
        addChild(number, 2);
    }
    // The sentence quotes the threshold of the third tier, whichever tier is selected, so it is
    // never redrawn.
    auto text = named(dialogkit::label(StringTable::fill(STRING.text("get_star"), {jsonStr(tier(3), "star", "0")}), 20),
                      "get_star");
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition(c.x, kTextY);
    addChild(text, 2);
    auto numberBox = named(dialogkit::picture("star_num_box.png"), "star_number_box");
    numberBox->setPosition(c.x, kNumberY);
    addChild(numberBox, 1);
    auto number = named(dialogkit::label("", 40), "star_number");
    number->setAnchorPoint({0.5f, 0.5f});
    number->setPosition(c.x, kNumberY);
    addChild(number, 2);
    number_ = number.get();

    // Comes last because it scales the chests in boxes_ and fills the still empty number_ label,
    // and both must exist by then.
    select(1);
}

// The reward list may be an array or an object keyed by tier number: tier 2 is index 1 in the
// first and key "2" in the second. tierRecord has to follow the same two shapes.
const json& GkStarGiftDialog::tier(int t) const {
    const json& list = jsonGet(*star_, "reward");
    if (list.is_array()) return jsonGet(list, static_cast<size_t>(t - 1));
    return jsonGet(list, std::to_string(t));
}

// The writable counterpart of tier. It looks entries up with find and a bounds check, so a missing
// tier gives null and nothing is inserted into the shared record. A tier that is not an object
// also gives null, since onClaim writes a field into the result.
json* GkStarGiftDialog::tierRecord(int t) {
    if (!star_->is_object()) return nullptr;
    auto list = star_->find("reward");
    if (list == star_->end()) return nullptr;
    json* found = nullptr;
    if (list->is_array() && t >= 1 && static_cast<size_t>(t) <= list->size()) found = &(*list)[static_cast<size_t>(t - 1)];
    if (list->is_object())
        if (auto it = list->find(std::to_string(t)); it != list->end()) found = &*it;
    return found && found->is_object() ? found : nullptr;
}

// Tapping the chest already selected runs through here as well and simply redraws it.
void GkStarGiftDialog::select(int t) {
    box_id = t;
    for (int i = 1; i <= kTiers; ++i)
        if (boxes_[i - 1]) boxes_[i - 1]->setScale(i == t ? kSelectedScale : 1.0f);
    showThing(tier(t));
}

// Builds one reward frame in either of two forms: an item (code 4) with a quality glow, a shrunken
// picture and its name, or a currency picture with an amount. All children are placed in the
// frame's own coordinates, so the caller only has to position the frame.
engine::NodePtr GkStarGiftDialog::cell(int slot, const json& record) const {
    auto frame = named(dialogkit::picture("sb_thing_box.png"), "reward_cell_" + std::to_string(slot));
    const engine::Size s = frame->getContentSize();
    const engine::Vec2 mid{s.width / 2, s.height / 2};
    const long long code = jsonInt(record, slotKey("type", slot));
    if (code == 4) {
        const json& info = jsonGet(record, slotKey("info", slot));
        auto glow = named(EffectsInfo::equipEffects(jsonGet(info, "quality")), "reward_glow");
        glow->setPosition(mid);
        frame->addChild(glow, 1);
        auto picture = named(dialogkit::picture(jsonStr(info, "id") + ".png"), "reward_picture");
        picture->setScale(0.8f);
        picture->setPosition(mid);
        frame->addChild(picture, 2);
        auto name = named(dialogkit::label(jsonStr(info, "name"), 17), "reward_name");
        name->setAnchorPoint({0.5f, 1});
        // Anchored at its top centre, the name hangs 4 below the frame's lower edge.
        name->setPosition(mid.x, -4);
        frame->addChild(name, 3);
        return frame;
    }
    auto picture = named(dialogkit::picture(cellPicture(code)), "reward_picture");
    picture->setPosition(mid);
    frame->addChild(picture, 2);
    const engine::Size p = picture->getContentSize();
    auto amount = named(dialogkit::label("X" + jsonStr(record, slotKey("value", slot)), 17), "reward_amount");
    amount->setAnchorPoint({1, 0});
    // Puts the amount's bottom right corner on that of the picture. In a 100 by 100 frame with a
    // 60 by 40 picture, that is (80, 30).
    amount->setPosition(mid.x + p.width / 2, mid.y - p.height / 2);
    frame->addChild(amount, 3);
    return frame;
}

void GkStarGiftDialog::showThing(const json& record) {
    if (rewards_) rewards_->removeFromParent();
    if (button_) button_->removeFromParent();
    // Cleared at once because the status test below may return without making a new button, and
    // button_ would then still hold the removed one. rewards_ needs no reset, as it is always
    // replaced.
    button_.reset();
    // number_ is kept as a plain node, so the cast finds the label; a null number_ also fails the
    // cast and is skipped.
    if (auto* label = dynamic_cast<engine::Label*>(number_)) label->setString(jsonStr(record, "star", "0"));

    rewards_ = named(engine::Node::create(), "reward_panel");
    rewards_->setPosition(dialogkit::screenCentre().x, kRewardY);
    addChild(rewards_, 2);
    const std::vector<int> slots = shownSlots(record);
    const std::vector<float> at = cellOffsets(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        auto c = cell(slots[i], record);
        c->setPosition(at[i], 0);
        rewards_->addChild(c);
    }

    const long long status = jsonInt(record, "status");
    // A status outside 0 to 2 shows the rewards with no button at all.
    if (status < 0 || status > 2) return;
    button_ = named(popup::frameButton("sb_btn_0.png", "sb_btn_1.png", "sb_btn_2.png"), "tier_btn");
    button_->setPosition(dialogkit::screenCentre().x, kButtonY);
    const bool claimable = status == 1;
    // Statuses 0 and 2 keep a visible but disabled button. Its label tells them apart: statuses 0,
    // 1 and 2 take texts 1, 2 and 3 of star_box_str.
    button_->setEnabled(claimable);
    button_->setBright(claimable);
    dialogkit::buttonLabel(*button_, STRING.text("star_box_str", static_cast<int>(status) + 1), 35)->setName("tier_btn_label");
    if (claimable)
        button_->addClickEventListener([w = weak()](engine::ui::Widget*) {
            auto me = w.lock();
            // The button stays enabled while a claim is out, so busy_ is what stops a second tap
            // from sending another.
            if (!me || me->busy_ || me->closing()) return;
            kit::playClick();
            me->claim();
        });
    addChild(button_, 2);
}

void GkStarGiftDialog::claim() {
    // Copied and captured by the reply handler, because the player may select another chest before
    // the reply comes.
    const int t = box_id;
    const json& record = tier(t);
    // The request names the tier by its scene id and threshold, not by its number.
    json fields = {{"sceneid", jsonGet(record, "sceneid")}, {"star", jsonGet(record, "star")}};
    if (gameData.IS_ELITE_GK) fields["a"] = 2;
    std::weak_ptr<GkStarGiftDialog> w = weak();
    busy_ = stageRequest(
        w, "map", "get_star_reward", std::move(fields),
        [w, t](const json& reply) {
            if (auto me = w.lock()) me->onClaim(t, reply);
        },
        [w] {
            if (auto me = w.lock()) me->busy_ = false;
        });
}

void GkStarGiftDialog::onClaim(int t, const json& reply) {
    // A refusal leaves the record untouched, so the tier stays claimable and its button still
    // works.
    if (jsonNum(reply, "status") != 1) {
        kit::showHint(STRING.text("error_hit", "http_timeOut"), kRefusalZ);
        return;
    }
    if (Global::guide) Global::guide->stateMonitoring();
    auto effect = named(EffectsInfo::getGiftEffects(), "gift_effect");
    effect->setPosition(dialogkit::screenCentre());
    addChild(effect, kEffectZ);
    // Only balances present in the reply are passed on: a reply with silver alone fires
    // updataSilver and leaves the other two as they are.
    if (Global::baseMgr)
        for (const auto& [field, event] : kBalanceEvents)
            if (jsonHas(reply, field)) Global::baseMgr->applyFn(event, jsonGet(reply, field));
    // The tier asked about, written into the shared record: every later reader sees it claimed.
    if (json* record = tierRecord(t)) (*record)["status"] = 2;
    // If another chest is on view by now, its panel is left alone; the claimed tier draws its new
    // status when it is next selected.
    if (t == box_id) showThing(tier(t));
    if (glows_[t - 1]) glows_[t - 1]->removeFromParent();
    // The pointer does not own the glow, so it is cleared once the node has been removed.
    glows_[t - 1] = nullptr;
}

void GkStarGiftDialog::close() {
    // A repeated tap while the dialog is already closing stops here, before the click sound and
    // the guide call.
    if (!beginClose()) return;
    kit::playClick();
    if (Global::guide) Global::guide->stateMonitoring();
    kit::scaleOutAndRemove(this, blocker_);
}

void GkStarGiftDialog::onEnter() {
    Screen::onEnter();
    CommonTool::ScaleShow(this);
}

void GkStarGiftDialog::onExit() {
    kit::unloadSheet(kFiles.sheet, "pop/StarBoxAndGkCardePls.png");
    Screen::onExit();
}
