/*
 * Runs the screen where one of up to eight heroes is dragged onto a target, and a tap on that
 * target asks for the checkpoint list and opens it. A touch goes through touchBegan and touchMoved
 * to touchEnded or touchCancelled, and only one finger at a time is followed. click_hero_ holds
 * the slot being dragged and select_ the slot on the target, with 0 for none. Buying attempts runs
 * beside this: buyTimes opens a confirmation whose event calls buy, and the reply updates both the
 * screen and the dialog.
 */
#include "ui/generalTask/GeneralTaskEnterLayer.h"

#include <algorithm>

#include "base/Global.h"
#include "base/PopScreen.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/HeroInfo.h"
#include "commonData/StringTable.h"
#include "dialog/KillMessageDialog.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "guide/GuideTables.h"
#include "manager/BaseManager.h"
#include "manager/ScreenAdapterManager.h"
#include "tool/CommonTool.h"
#include "tool/Totals.h"
#include "ui/generalTask/GeneralTaskBuy.h"
#include "ui/generalTask/GeneralTaskSelectDialog.h"

namespace generalTask {

namespace {
// Two columns, filled left to right and then downwards in steps of 126: slot 3 starts the second
// row at 177, 447.
constexpr engine::Vec2 kSlotPoints[kSlots] = {{177, 573}, {310, 573}, {177, 447}, {310, 447},
                                              {177, 321}, {310, 321}, {177, 195}, {310, 195}};
constexpr engine::Vec2 kTargetCentre{875, 475};
}  // namespace

engine::Vec2 slotPoint(int slot) { return slot >= 1 && slot <= kSlots ? kSlotPoints[slot - 1] : engine::Vec2{}; }

// A tap moves less than 10 and ends within 85 of the target's centre. From 900, 500 to 903, 504
// moves 5 and ends about 40 away, so it counts; a hero dragged from slot 1 to the centre moves
// about 705 and does not.
bool isTargetTap(engine::Vec2 begin, engine::Vec2 end) {
    return CommonTool::distance(begin, end) < 10 && CommonTool::distance(end, kTargetCentre) < 85;
}

}  // namespace generalTask

namespace gt = generalTask;

namespace {

constexpr kit::Refusal kListRefusals[] = {{-1, "lv_to_low_to_func"}};
constexpr int kListZ = 10;
constexpr int kNoHeroZ = 60;
constexpr int kDraggedZ = 2;

constexpr auto& heroRecord = heroInfo::record;

}  // namespace

void GeneralTaskEnterLayer::init(const json& reply) {
    // Whatever an earlier entry screen left registered goes before this one builds.
    if (Global::baseMgr) {
        Global::baseMgr->unRegisterFn(kGoldEvent);
        Global::baseMgr->unRegisterFn(kSoulEvent);
    }
    // An object in every case, so that setAttempts can write its number field by key.
    data_ = reply.is_object() ? reply : json::object();
    addChild(KillMessageDialog::create(), 0);
    kit::loadSheet(kFiles.sheet);
    if (!bind(kFiles.layout, kWidgets)) return;
    if (auto* close = widget("close"); close && Global::scrAdapter) close->setPosition(Global::scrAdapter->fitPoint(1065, 715));
    kit::setText(widget("tims_ch"), jsonStr(data_, "number"));
    kit::setText(widget("gold_str"), jsonStr(heroRecord(), "gold"));
    kit::setText(widget("soul_str"), jsonStr(heroRecord(), "soul"));
    // No hero is placed yet, so this shows the ID_84 text; drop calls it again when the choice
    // changes.
    showName();
    placeHeroes();
    decorate();
    onClick("close", [](GeneralTaskEnterLayer& me) {
        if (me.beginClose()) me.removeFromParent();
    });
    onClick("buy_btn", [](GeneralTaskEnterLayer& me) {
        if (me.Dialog) return;
        me.request(gt::buyRequest(0), [](GeneralTaskEnterLayer& me, const json& r) { me.buyTimes(r); });
    }, kit::Sound | kit::Latch);
}

void GeneralTaskEnterLayer::placeHeroes() {
    int slot = 0;
    for (const json& hero : jsonList(data_, "list")) {
        // A ninth hero and those after it are left out, as there are only eight slot points.
        if (++slot > gt::kSlots) break;
        Hero h;
        h.meg = hero;
        h.index = slot;
        h.picture = engine::Sprite::createWithSpriteFrameName("a" + jsonStr(hero, "image") + ".png");
        h.picture->setName("hero_" + std::to_string(slot));
        h.picture->setPosition(gt::slotPoint(slot));
        root()->addChild(h.picture, 0);
        heros_.push_back(std::move(h));
    }
}

void GeneralTaskEnterLayer::decorate() {
    using namespace engine;
    if (Node* aim = widget("aim_sp")) aim->runAction(RepeatForever::create(RotateBy::create(2.0f, 180)));
    // Up 7 and down 7 cancel out, so the widget does not drift however often the sequence repeats.
    if (Node* bob = widget("bob_sp"))
        bob->runAction(RepeatForever::create(Sequence::create({MoveBy::create(0.5f, {0, 7}), MoveBy::create(0.5f, {0, -7})})));
    if (Node* pulse = widget("pulse_sp"))
        pulse->runAction(RepeatForever::create(Sequence::create({FadeTo::create(0.5f, 100), FadeTo::create(0.5f, 255)})));
}

void GeneralTaskEnterLayer::showName() {
    const json& hero = selectedHero();
    kit::setText(widget("heroName"), hero.is_object() ? jsonStr(hero, "name") : STRING.text("ID_84"));
}

// Indexes start at 1, so a select_ of 0 matches no hero and gives the null record, which callers
// test with is_object.
const json& GeneralTaskEnterLayer::selectedHero() const {
    for (const Hero& h : heros_)
        if (h.index == select_) return h.meg;
    return jsonNull();
}

void GeneralTaskEnterLayer::setAttempts(const json& number) {
    data_["number"] = number;
    kit::setText(widget("tims_ch"), jsonToStr(number));
}

void GeneralTaskEnterLayer::updataGold(const json& amount) { kit::setText(widget("gold_str"), jsonToStr(amount)); }
void GeneralTaskEnterLayer::updataSoul(const json& amount) { kit::setText(widget("soul_str"), jsonToStr(amount)); }

// --- the one touch ---

engine::Vec2 GeneralTaskEnterLayer::local(engine::Vec2 world) const {
    return root() ? root()->convertToNodeSpace(world) : world;
}

// Returns true even when the touch is ignored. A touch that begins under a dialog is not counted,
// and release relies on counted_ to know that.
bool GeneralTaskEnterLayer::touchBegan(engine::Touch& touch) {
    if (Dialog || closing() || !root()) return true;
    counted_.push_back(touch.id);
    // A second finger is counted but not followed. If the first then lifts, touches_ is still 1,
    // so a third finger makes it 2 and is ignored too: a new drag needs all counted fingers up.
    if (++touches_ > 1) return true;
    followed_ = touch.id;
    BeginPos = touch.getLocation();
    click_hero_ = 0;
    const engine::Vec2 p = local(BeginPos);
    for (Hero& h : heros_) {
        if (!CommonTool::containPointBuyNode(p.x, p.y, *h.picture)) continue;
        kit::playClick();
        h.picture->setPosition(p);
        h.picture->setLocalZOrder(kDraggedZ);
        click_hero_ = h.index;
        break;
    }
    return true;
}

void GeneralTaskEnterLayer::touchMoved(engine::Touch& touch) {
    if (touch.id != followed_ || Dialog || !click_hero_) return;
    for (Hero& h : heros_)
        if (h.index == click_hero_) h.picture->setPosition(local(touch.getLocation()));
}

// Takes any finger off the count, but returns true only for the followed one, so the others end
// without a drop or a tap.
bool GeneralTaskEnterLayer::release(const engine::Touch& touch) {
    const auto counted = std::find(counted_.begin(), counted_.end(), touch.id);
    if (counted != counted_.end()) {
        counted_.erase(counted);
        --touches_;
    }
    if (touch.id != followed_) return false;
    followed_ = -1;
    return true;
}

void GeneralTaskEnterLayer::touchEnded(engine::Touch& touch) {
    if (!release(touch)) return;
    if (Dialog || closing()) {
        click_hero_ = 0;
        return;
    }
    const engine::Vec2 at = touch.getLocation();
    // The drop comes first: a tap on the chosen hero also picks it up, and drop seats it again and
    // sets select_ before tapTarget looks for the selected hero.
    drop(at);
    if (gt::isTargetTap(BeginPos, at)) tapTarget();
}

void GeneralTaskEnterLayer::touchCancelled(engine::Touch& touch) {
    if (!release(touch)) return;
    // Dropped nowhere: the dragged hero goes back to where it stood.
    if (click_hero_) {
        // The chosen hero was lifted off the target, so it returns there and not to its slot;
        // select_ stays as it was.
        if (click_hero_ == select_) {
            for (Hero& h : heros_)
                if (h.index == select_ && widget("aim_sp")) {
                    h.picture->setPosition(widget("aim_sp")->getPosition());
                    h.picture->setLocalZOrder(0);
                }
        } else {
            putBack(click_hero_);
        }
    }
    click_hero_ = 0;
}

void GeneralTaskEnterLayer::putBack(int slot) {
    for (Hero& h : heros_) {
        if (h.index != slot) continue;
        h.picture->setPosition(gt::slotPoint(slot));
        h.picture->setLocalZOrder(0);
    }
}

void GeneralTaskEnterLayer::drop(engine::Vec2 at) {
    if (!click_hero_) return;
    const int dragged = click_hero_;
    click_hero_ = 0;
    engine::Node* aim = widget("aim_sp");
    // The aim's position is given in its parent's space, so the touch is converted to that space
    // before the comparison.
    const engine::Vec2 p = aim && aim->getParent() ? aim->getParent()->convertToNodeSpace(at) : at;
    if (aim && CommonTool::containPointBuySize(p.x, p.y, aim->getPositionX(), aim->getPositionY(), aim->getContentSize())) {
        kit::playClick();
        // The target holds one hero. With select_ 2 and hero 5 dropped, hero 2 goes back to 310,
        // 573 and select_ becomes 5.
        if (select_ && select_ != dragged) putBack(select_);
        for (Hero& h : heros_) {
            if (h.index != dragged) continue;
            h.picture->setPosition(aim->getPosition());
            h.picture->setLocalZOrder(0);
        }
        select_ = dragged;
    } else {
        putBack(dragged);
        // Dragging the chosen hero off the target is how the player clears the choice.
        if (select_ == dragged) select_ = 0;
    }
    showName();
}

void GeneralTaskEnterLayer::tapTarget() {
    kit::playClick();
    if (!selectedHero().is_object()) {
        kit::showHint(STRING.text("ID_85"), kNoHeroZ);
        return;
    }
    request({.base = APP_DATA.T2_URL, .c = "generaltask", .m = "get_list", .fields = {{"p", 0}}, .refusals = kListRefusals,
             .otherwise = kit::Hint{"can_not_buy_times_yet"}},
            [](GeneralTaskEnterLayer& me, const json& reply) {
                if (engine::Scene* scene = engine::Director::instance().getRunningScene())
                    scene->addChild(GeneralTaskSelectDialog::create(reply, me.shared()), kListZ);
            });
}

// --- attempts ---

void GeneralTaskEnterLayer::buyTimes(const json& reply) {
    // confirm_ is a weak pointer, so it blocks a second dialog only as long as the first one
    // exists.
    if (confirm_.lock()) return;
    auto dialog = gt::openBuyConfirm(reply, std::static_pointer_cast<DialogOwner>(shared()));
    if (Global::baseMgr) Global::baseMgr->registerFn(gt::kBuyEvent, shared(), [](GeneralTaskEnterLayer& me) { me.buy(); });
    confirm_ = dialog;
}

void GeneralTaskEnterLayer::buy() {
    request(gt::buyRequest(1), [](GeneralTaskEnterLayer& me, const json& reply) {
        if (totals::numeric(jsonGet(reply, "times"))) me.setAttempts(jsonGet(reply, "times"));
        // The temporary shared pointer lives to the end of the statement, so a dialog that is
        // still there cannot vanish during the call.
        gt::bought(me.confirm_.lock().get(), reply);
    });
}

void GeneralTaskEnterLayer::onEnter() {
    kit::Screen<GeneralTaskEnterLayer>::onEnter();
    kit::pushWin(WinID::HolyMountainTry);
    if (Global::baseMgr) {
        Global::baseMgr->registerFn(kGoldEvent, shared(), &GeneralTaskEnterLayer::updataGold);
        Global::baseMgr->registerFn(kSoulEvent, shared(), &GeneralTaskEnterLayer::updataSoul);
    }
    kit::loadSheet(kFiles.sheet);
    listener_ = engine::TouchListener::create();
    // The listener is a member of the screen, so a strong pointer in its callbacks would form a
    // cycle and keep both alive.
    std::weak_ptr<GeneralTaskEnterLayer> w = weak();
    listener_->onTouchBegan = [w](engine::Touch& t, engine::TouchEvent&) {
        auto me = w.lock();
        return me ? me->touchBegan(t) : false;
    };
    listener_->onTouchMoved = [w](engine::Touch& t, engine::TouchEvent&) {
        if (auto me = w.lock()) me->touchMoved(t);
    };
    listener_->onTouchEnded = [w](engine::Touch& t, engine::TouchEvent&) {
        if (auto me = w.lock()) me->touchEnded(t);
    };
    listener_->onTouchCancelled = [w](engine::Touch& t, engine::TouchEvent&) {
        if (auto me = w.lock()) me->touchCancelled(t);
    };
    engine::Director::instance().eventDispatcher().addListenerWithFixedPriority(listener_, -1);
}

void GeneralTaskEnterLayer::onExit() {
    kit::leaveStage(WinID::HolyMountainTry, listener_, kFiles.sheet, kFiles.texture);
    kit::Screen<GeneralTaskEnterLayer>::onExit();
}
