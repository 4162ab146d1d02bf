/*
 * Runs a prize wheel with a ranking list beside it and a reward button that has its own cooldown.
 * A spin goes from spin to spun, which takes over totals and ranking rows, then to animation,
 * which walks the highlight to the won slot; only when it stops does update redraw the screen from
 * the reply. The prize list lives in data_, and cursor_ and target_ are slot numbers counted from
 * 1. spinning_ covers the whole stretch from tap to toast, so a second spin can't start in
 * between.
 */
#include "ui/zhuanzhuanle/zhuanzhuanle.h"

#include <algorithm>
#include <cmath>

#include "base/Global.h"
#include "base/IconTextLine.h"
#include "base/SceneKit.h"
#include "commonData/EffectsInfo.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/HintDialog.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "tool/SceneHelpers.h"
#include "tool/Totals.h"

using kit::kHintZ;

namespace {

constexpr const char* kCdTimer = "zzl_cd";
constexpr const char* kRankState = "rank_state";
constexpr float kRankStateSize = 22;

struct Kind {
    long long code;
    const char* picture;
};
// Kinds 8 and 13 are absent because their picture comes from the slot's own image field. A kind
// added here also gets the plain "x" caption and the full-size picture.
constexpr Kind kKinds[] = {{1, "diamond.png"},      {2, "silver.png"},  {3, "rune2.png"},          {4, "rune3.png"},
                           {5, "original_soul.png"}, {10, "practicepop_ft.png"}, {12, "rune1.png"}, {14, "act.png"}};

// The fallback -1 is in no table, so a slot without a type ends up with no picture.
long long kindOf(const json& slot) { return jsonInt(slot, "gettype", -1); }

// Switches look and input together, unlike spinButton, which changes touch alone.
void dim(engine::Node* node, bool live) {
    auto* b = dynamic_cast<engine::ui::Widget*>(node);
    if (!b) return;
    b->setBright(live);
    b->setEnabled(live);
    b->setTouchEnabled(live);
}

using kit::setTitle;

}  // namespace

namespace wheel {

// An empty result means that there is nothing to draw: update_list hides the picture and
// prizeToast leaves the icon out. It works on a reply's info as well as on a slot, since both
// carry gettype.
std::string kindPicture(const json& slot) {
    const long long kind = kindOf(slot);
    if (kind == 8) return jsonStr(slot, "image") + ".png";
    if (kind == 13) return "a" + jsonStr(slot, "image") + ".png";
    for (const Kind& k : kKinds)
        if (k.code == kind) return k.picture;
    return {};
}

std::string caption(const json& slot) {
    const long long kind = kindOf(slot);
    if (kind == 8 || kind == 13) return jsonStr(slot, "str");
    return "x" + CommonTool::NumToTenThousand(jsonNum(slot, "getvalue"));
}

// Steps from cursor to target with at least one full lap first. From 3 to 5 it is kSlots + 2; from
// 5 to 3 the added kSlots lifts the negative remainder, giving 2 * kSlots - 2; from a slot to
// itself it is two laps, so the wheel visibly turns.
int steps(int cursor, int target) {
    const int ahead = ((target - cursor) % kSlots + kSlots) % kSlots;
    return kSlots + (ahead == 0 ? kSlots : ahead);
}

// Finds the slot number, from 1, that holds an id. Only the first kSlots entries are searched and
// the first match wins. Entries without an id are passed over but still take up their number,
// which keeps the result in step with the frames.
std::optional<int> slotOf(const json& list, const json& id) {
    if (id.is_null()) return std::nullopt;
    const std::string want = jsonToStr(id);
    const auto slots = jsonList(list);
    for (size_t i = 0; i < slots.size() && i < static_cast<size_t>(kSlots); ++i) {
        const json& slotId = jsonGet(slots[i].get(), "id");
        if (slotId.is_null()) continue;
        // Numeric ids are also compared by value, so one number written in two ways still matches.
        const bool same = jsonToStr(slotId) == want ||
                          (totals::numeric(slotId) && totals::numeric(id) && jsonToNum(slotId) == jsonToNum(id));
        if (same) return static_cast<int>(i) + 1;
    }
    return std::nullopt;
}

}  // namespace wheel

void zhuanzhuanle::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    (*data_)["is_end"] = jsonGet(*data_, "end");
    const json& users = jsonGet(*data_, "userlist");
    // Anything that is neither a list nor an object leaves rows_ as it was.
    if (users.is_array() || users.is_object()) rows_ = users;
    if (!openPop({kFiles.layout, &kWidgets, kFiles.sheet, 0, true})) return;
    onClick("close_btn", [](zhuanzhuanle& me) { me.closePop(); });
    onClick("start_btn", [](zhuanzhuanle& me) { me.spin(); });
    onClick("get_button", [](zhuanzhuanle& me) { me.get_button(); }, kit::Sound | kit::Latch);
    kit::setText(widget("time_label"), jsonStr(*data_, "time"));
    for (int n = 1; n <= wheel::kSlots; ++n) kit::show(widget("name" + std::to_string(n)), false);
    // The cached record is drawn by the same code as a spin's reply. update reads is_end, which is
    // why the record's end was copied under that name beforehand.
    update(*data_);
    update_list();
    frame_state();
    cursor_ = 1;
    update_cd();
}


// Refills the ranking from rows_. The number shown is the row's place in the list, so the rows
// must already come in rank order.
void zhuanzhuanle::rank_list() {
    auto* list = widget<engine::ui::ListView>("rank_list");
    if (!list) return;
    list->removeAllItems();
    const std::vector<kit::ListEntry> rows = kit::listRows(rows_);
    kit::fillList<kit::ListEntry>(*list, typeName(), kRankRow, rows,
                                  [this](engine::ui::Widget& row, const kit::ListEntry& e, size_t at) {
        using engine::ui::findWidget;
        const json& r = *e.record;
        kit::setText(findWidget(&row, "rank"), std::to_string(at));
        kit::setText(findWidget(&row, "nickname"), jsonStr(r, "nickname"));
        kit::setText(findWidget(&row, "times"), jsonStr(r, "times"));
        kit::setText(findWidget(&row, "reward"), CommonTool::NumToTenThousand(jsonNum(r, "reward")));
        // uid is copied into the handler, so a later change of rows_ doesn't touch it.
        kit::onCell<zhuanzhuanle>(row, "nickname", weak(), [uid = jsonGet(r, "uid")](zhuanzhuanle& me) {
            if (Global::uiMgr) Global::uiMgr->openui("friend_info", uid, me.shared());
        });
    });
}

// Redraws everything that depends on a reply, and may write to that reply. Ranking rows come from
// rows_ and not from the argument, so a caller with new rows must store them first.
void zhuanzhuanle::update(json& reply) {
    rank_list();
    kit::setText(widget("times"), jsonStr(reply, "times"));
    // The prize list changes only where the special state begins or ends.
    if (jsonInt(reply, "extreme") != 0) {
        kit::setFrame(widget("cat"), "newyearlotterypop_cat2.png");
        kit::show(widget("cat_text"), true);
        // Makes the start button below take its free look, so it must be set before lottery is
        // read there.
        reply["lottery"] = 1;
        kit::show(widget("times_bg"), false);
        special_ = true;
        // init passes *data_ itself as the reply, so the list is copied out before the same key is
        // written.
        json list = jsonGet(reply, "list");
        (*data_)["list"] = std::move(list);
        update_list();
    } else {
        // In the ordinary state a reply's list is used just once, on leaving the special state;
        // special_ remembers that from the call before.
        if (special_) {
            json list = jsonGet(reply, "list");
            (*data_)["list"] = std::move(list);
            update_list();
        }
        special_ = false;
        kit::setFrame(widget("cat"), "newyearlotterypop_cat1.png");
        kit::show(widget("cat_text"), false);
        kit::show(widget("times_bg"), true);
    }

    const json& mine = jsonGet(reply, "my_rank");
    const std::string rank = jsonStr(mine, "rank");
    kit::setText(widget("rank_lbl"), rank);
    kit::setText(widget("reward_silver"), jsonStr(mine, "my_reward"));
    engine::Node* bg = widget("bg");
    // The notice from an earlier redraw goes first, or the texts would pile up.
    if (bg) bg->removeChildByName(kRankState);
    kit::show(widget("rank_row"), !rank.empty());
    kit::show(widget("reward_row"), !rank.empty());
    if (rank.empty() && bg) {
        const bool ended = jsonInt(reply, "is_end") == 1;
        auto state = engine::ui::Text::create(STRING.text(ended ? "activity_end" : "no_rank"), STRING.TYPE(), kRankStateSize);
        state->setName(kRankState);
        if (engine::Node* row = widget("rank_row")) state->setPosition({row->getPositionX() + 120, row->getPositionY()});
        bg->addChild(state, 2);
        // Reached only without a rank: a ranked player's reward button is not touched by is_end
        // here.
        if (ended) {
            dim(widget("get_button"), false);
            setTitle(widget("get_button"), STRING.text("activity_end"));
        }
    }

    auto* start = widget<engine::ui::Button>("start_btn");
    const bool free = jsonInt(reply, "lottery") == 1;
    if (start) {
        start->loadTextureNormal(free ? "mianfei.png" : "kaishichoujiang.png", engine::ui::TextureResType::Plist);
        start->loadTexturePressed(free ? "mianfeianxia.png" : "kaishichoujianganxia.png", engine::ui::TextureResType::Plist);
    }
    engine::Node* cost = widget("cost_lbl");
    kit::show(cost, !free);
    kit::show(engine::ui::findWidget(widget("start_btn"), "cost_icon"), !free);
    if (!free) kit::setText(cost, jsonStr(reply, "costgold"));
}

// Redraws the slots from the list in data_. Old glows and plates are removed by name first, so it
// can run repeatedly. A slot whose frame is missing is skipped before it can enter plated, and the
// plate code below depends on that when it uses the frame unchecked.
void zhuanzhuanle::update_list() {
    const json& list = jsonGet(*data_, "list");
    std::vector<int> plated;
    for (int n = 1; n <= wheel::kSlots; ++n) {
        const std::string k = std::to_string(n);
        engine::Node* frame = widget("frame" + k);
        engine::Node* pic = widget("pic" + k);
        kit::show(widget("name" + k), false);
        if (!frame) continue;
        frame->removeChildByName("glow");
        frame->removeChildByName("plate");
        const json& slot = jsonGet(list, static_cast<size_t>(n - 1));
        const long long kind = kindOf(slot);
        const std::string picture = wheel::kindPicture(slot);
        kit::show(pic, !picture.empty());
        if (pic && !picture.empty()) {
            kit::setFrame(pic, picture);
            pic->setScale(kind == 8 || kind == 13 ? kPrizeScale : 1.0f);
        }
        const engine::Size s = frame->getContentSize();
        if (kind == 8) {
            auto glow = EffectsInfo::equipEffects(jsonGet(slot, "quality"));
            glow->setName("glow");
            glow->setPosition({s.width / 2, s.height / 2});
            const engine::Size g = glow->getContentSize();
            // The smaller ratio makes the glow fit both ways: a 200 x 125 glow in a 100 x 100
            // frame is scaled by min(0.5, 0.8) = 0.5. The size test avoids a division by zero.
            if (g.width > 0 && g.height > 0) glow->setScale(std::min(s.width / g.width, s.height / g.height));
            frame->addChild(glow, 1);
        }
        if (slot.is_object()) plated.push_back(n);
    }
    // Each prize's caption on a plate hanging below its frame.
    const auto plates = kit::buildRows<int>(typeName(), kPlate, plated, [this, &list](engine::ui::Widget& plate, const int& n, size_t) {
        const json& slot = jsonGet(list, static_cast<size_t>(n - 1));
        const long long kind = kindOf(slot);
        engine::Node* frame = widget("frame" + std::to_string(n));
        plate.setName("plate");
        // Centred across the frame and half its own height below the frame's origin: a plate 40
        // high gets y -20.
        plate.setPosition({frame->getContentSize().width / 2, -plate.getContentSize().height / 2});
        if (engine::Node* text = engine::ui::findWidget(&plate, "caption")) {
            kit::setText(text, wheel::caption(slot));
            text->setColor(kind == 8 || kind == 13 ? get_item_color(jsonGet(slot, "quality")) : engine::Color3B{255, 255, 255});
        }
    });
    // plates follows the order of plated and not the slot numbers: if slot 2 has no entry,
    // plates[1] belongs to frame 3.
    for (size_t i = 0; i < plates.size(); ++i) widget("frame" + std::to_string(plated[i]))->addChild(plates[i]);
}

void zhuanzhuanle::frame_state(int slot) {
    for (int n = 1; n <= wheel::kSlots; ++n)
        kit::setFrame(widget("frame" + std::to_string(n)), n == slot ? "jiangpinkuangxuanzhong.png" : "jiangpinkuang.png");
}

void zhuanzhuanle::spinButton(bool live) {
    if (auto* b = widget<engine::ui::Widget>("start_btn")) b->setTouchEnabled(live);
}

// Starts a spin unless one is running or the screen is closing. The flag and the button are taken
// before the request goes out, so a quick second tap finds them set.
void zhuanzhuanle::spin() {
    if (closing() || spinning_) return;
    spinning_ = true;
    spinButton(false);
    std::weak_ptr<zhuanzhuanle> w = weak();
    auto giveBack = [w] {
        auto me = w.lock();
        if (!me) return;
        me->spinning_ = false;
        me->spinButton(true);
    };
    // The method stays "action" on the shared row until the router sets "index" again.
    // Every outcome gives the button back first; a spin takes it again until its toast.
    const bool sent = request({.key = "springlottery",
                               .fields = {{"m", "action"}},
                               .refusalField = "msg",
                               .onEnd = [giveBack](kit::Outcome) { giveBack(); }},
                              [](zhuanzhuanle& me, const json& reply) {
                                  me.spinning_ = true;
                                  me.spinButton(false);
                                  // The animation's last step needs the reply long after this
                                  // callback has returned, so it gets a shared copy.
                                  me.spun(std::make_shared<json>(reply));
                              });
    // A request that was not sent has no later outcome to wait for, so the button is given back
    // here.
    if (!sent) giveBack();
}

// Takes over what the spin changed before the wheel moves. Totals are announced at once, but the
// new ranking rows are only stored; they appear when update runs at the end.
void zhuanzhuanle::spun(std::shared_ptr<json> reply) {
    const json& info = jsonGet(*reply, "info");
    kit::fireTotals(info, {.act = "all_act", .silver = "all_silver", .gold = "all_gold"});
    const json& users = jsonGet(*reply, "userlist");
    if (users.is_array() || users.is_object()) rows_ = users;
    if (gameData.HERO_INFO && gameData.HERO_INFO->is_object() && jsonHas(*reply, "popo"))
        (*gameData.HERO_INFO)["springlottery_popo"] = jsonGet(*reply, "popo");
    animation(std::move(reply));
}

void zhuanzhuanle::animation(std::shared_ptr<json> reply) {
    // The list searched is the one shown during the spin, before the redraw may swap it.
    if (auto slot = wheel::slotOf(jsonGet(*data_, "list"), jsonGet(jsonGet(*reply, "info"), "id"))) target_ = *slot;
    // If the id was not found, target_ still holds its earlier slot and the wheel runs to that
    // one.
    const int count = wheel::steps(cursor_, target_);
    std::vector<engine::FiniteTimeActionPtr> seq;
    std::weak_ptr<zhuanzhuanle> w = weak();
    for (int i = 1; i <= count; ++i) {
        seq.push_back(engine::CallFunc::create([w] {
            auto me = w.lock();
            if (!me || me->closing()) return;
            // Moves on one slot and wraps: kSlots % kSlots + 1 is 1.
            me->cursor_ = me->cursor_ % wheel::kSlots + 1;
            me->frame_state(me->cursor_);
        }));
        // Steps are kStep apart, and the last is followed by kTail instead, which holds the
        // highlight on the prize before the redraw and the toast.
        seq.push_back(engine::DelayTime::create(i < count ? kStep : kTail));
    }
    // The spin ends here: redraw, toast, then the button. The flag is cleared last, so no new spin
    // can start while the result is being put up.
    seq.push_back(engine::CallFunc::create([w, reply] {
        auto me = w.lock();
        if (!me || me->closing()) return;
        me->update(*reply);
        me->prizeToast(jsonGet(*reply, "info"));
        me->spinning_ = false;
        me->spinButton(true);
    }));
    runAction(engine::Sequence::create(seq));
}

// Announces the prize in one of three forms. Kind 8 names the item held in getvalue, kind 13 takes
// picture and caption from slot target_ of the list, and any other kind shows an amount, with an
// icon if it has a picture.
void zhuanzhuanle::prizeToast(const json& info) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    const long long kind = jsonInt(info, "gettype", -1);
    const std::string said = STRING.text("congratulation");
    engine::NodePtr content;
    if (kind == 8) {
        auto name = kit::lineText(jsonStr(jsonGet(info, "getvalue"), "name"), 24, "prize_name");
        name->setColor({255, 0, 0});
        content = kit::line("prize", {{kit::lineText(said, 24, "prize_text"), 1.0f}, {name, 1.0f}});
    } else if (kind == 13) {
        // A hero: its head and the won slot's caption.
        const json& slot = jsonGet(jsonGet(*data_, "list"), static_cast<size_t>(target_ - 1));
        content = kit::line("prize", {{kit::lineText(said, 24, "prize_text"), 1.0f},
                                      {kit::lineIcon(wheel::kindPicture(slot), "prize_icon"), 0.6f},
                                      {kit::lineText(jsonStr(slot, "str"), 24, "prize_amount"), 1.0f}});
    } else {
        const std::string picture = wheel::kindPicture(info);
        const std::string amount = "x" + jsonStr(info, "getvalue");
        if (picture.empty())
            content = kit::line("prize", {{kit::lineText(said, 24, "prize_text"), 1.0f}, {kit::lineText(amount, 24, "prize_amount"), 1.0f}});
        else
            content = kit::line("prize", {{kit::lineText(said, 24, "prize_text"), 1.0f},
                                          {kit::lineIcon(picture, "prize_icon"), 0.8f},
                                          {kit::lineText(amount, 24, "prize_amount"), 1.0f}});
    }
    auto toast = HintDialog::createWithNode(content);
    toast->setName("prize_hint");
    scene->addChild(toast, kHintZ);
}

// Asks for the ranking reward. On success it shows the silver won, raises the hero's total and
// restarts the cooldown from the reply.
void zhuanzhuanle::get_button() {
    if (closing()) return;
    request({.key = "springlottery_get_reward", .refusalField = "msg"}, [](zhuanzhuanle& me, const json& reply) {
        const json& reward = jsonGet(reply, "reward");
        if (engine::Scene* scene = engine::Director::instance().getRunningScene()) {
            auto toast = HintDialog::createWithNode(kit::line("claimed", {{kit::lineText(STRING.text("congratulation"), 24, "claimed_text"), 1.0f},
                                                                          {kit::lineIcon("silver.png", "claimed_icon"), 0.8f},
                                                                          {kit::lineText("x" + jsonToStr(reward), 24, "claimed_amount"), 1.0f}}));
            toast->setName("claimed_hint");
            scene->addChild(toast, kHintZ);
        }
        if (totals::numeric(reward) && gameData.HERO_INFO && Global::baseMgr) {
            const double sum = jsonNum(*gameData.HERO_INFO, "silver") + jsonToNum(reward);
            // A whole sum is sent as an integer, so 100 + 50 goes out as 150 and not as a
            // floating-point number; a sum with a fraction stays a double.
            const json total = std::floor(sum) == sum ? json(static_cast<long long>(sum)) : json(sum);
            totals::fire("updataSilver", json{{"silver", total}}, "silver");
        }
        (*me.data_)["is_cd"] = jsonGet(reply, "is_cd");
        (*me.data_)["cd"] = jsonGet(reply, "cd_time");
        // The reply's cd_time was stored as cd, the key the opening record uses, so one function
        // serves both cases.
        me.update_cd();
    });
}

// Sets the reward button from is_cd and cd. Without a cooldown it changes the title alone.
// Otherwise it disables the button and starts a timer, after dropping any earlier one so that cd_
// isn't counted down twice a second.
void zhuanzhuanle::update_cd() {
    if (jsonInt(*data_, "is_cd") != 1) {
        setTitle(widget("get_button"), STRING.text("complete"));
        return;
    }
    cd_ = jsonInt(*data_, "cd");
    dim(widget("get_button"), false);
    setTitle(widget("get_button"), CommonTool::secondTotime(cd_).first);
    unschedule(kCdTimer);
    schedule(
        [w = weak()](float) {
            if (auto me = w.lock()) me->cdTick();
        },
        1.0f, kCdTimer);
}

// Shows the time left, then takes off a second. With cd 3 the ticks show 3, 2 and 1, and the
// fourth finds 0, stops the timer and enables the button. A cd of 0 or less gets there on the
// first tick.
void zhuanzhuanle::cdTick() {
    if (closing()) return;
    if (cd_ <= 0) {
        unschedule(kCdTimer);
        dim(widget("get_button"), true);
        setTitle(widget("get_button"), STRING.text("complete"));
        return;
    }
    setTitle(widget("get_button"), CommonTool::secondTotime(cd_).first);
    --cd_;
}
