/*
 * Runs the card game as a chain of states: FaceUp, Shuffling, Picking, Waiting, Revealed, with a
 * refusal or failed request leading from Waiting back to Picking. Presses and taps check the state
 * first, so those out of turn do nothing. cards_ holds the node now standing at each place; a card
 * is turned by squeezing it to zero width, swapping the node and widening the new one. The box
 * record is both the source of the faces and the place where the win is marked. Callbacks lock a
 * weak reference, so those that outlive the dialog have no effect.
 */
#include "dialog/GKFlipCardesDialog.h"

#include <algorithm>

#include "base/Global.h"
#include "base/Refusal.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/CombatInfo.h"
#include "commonData/EffectsInfo.h"
#include "commonData/LvOpenFuncInfo.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "dialog/GKInfoDialog.h"
#include "dialog/KillMessageDialog.h"
#include "dialog/PopupParts.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "tool/CommonTool.h"

namespace flipcards {

// next walks the slots that were not won and steps over roll. For picked 2 and roll 1, back 1
// finds next at 1, skips to 2 and shows 2; back 2 shows 1; back 3 shows 3. A single step is enough
// since roll occurs once in the range.
std::array<int, 3> reveal(int picked, int roll) {
    std::array<int, 3> shown{};
    int next = 1;
    for (int k = 1; k <= 3; ++k) {
        if (k == picked) {
            shown[static_cast<size_t>(k - 1)] = roll;
            continue;
        }
        if (next == roll) ++next;
        shown[static_cast<size_t>(k - 1)] = next++;
    }
    return shown;
}

std::string picture(long long code) {
    if (code == 10) return "flip_cade_vip_item.png";
    if (code == 11) return "stone.png";
    // rewardPicture may give null, and a std::string must not be built from null.
    const char* shared = rewardPicture(code);
    return shared ? shared : "";
}

}  // namespace flipcards

namespace {

constexpr const char* kFace = "gk_carde_1.png";
constexpr const char* kBack = "gk_carde_0.png";
constexpr const char* kOpenedChest = "gk_box_item_2.png";
constexpr const char* kChestGlow = "box_glow";
// Where a face's parts stand, from its centre: the picture a little above it, the amount and
// the name below the picture.
constexpr float kPictureUp = 45, kAmountDown = 25, kNameDown = 65;
constexpr float kTapSlack = 10;
constexpr float kCardZ = 2, kFlightZ = 20;

using kit::runningScene;

// Joins a field's base name and a slot number into the key under which the box holds that field.
constexpr auto& slotKey = kit::nth<int>;

// Changes the picture of a map sprite in place, the frame when a loaded sheet has it.
void showPicture(engine::Node* node, const std::string& name) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite) return;
    if (engine::SpriteFrameCache::instance().hasSpriteFrame(name))
        sprite->setSpriteFrame(name);
    else
        sprite->setTexture(name);
}

constexpr kit::Refusal kBoxRefusals[] = {{-4, {"get_vip_error_strs", kit::HintForm::Item, 1}},
                                         {-5, {"get_vip_error_strs", kit::HintForm::Item, 2}},
                                         {-6, {"get_vip_error_strs", kit::HintForm::Item, 3}}};

// Any other status reads as the transport's timeout.
std::string refusalText(long long status) {
    // The null fallback key marks a status the table does not list. onReply passes 0, which is not
    // in the table, to get the timeout text.
    const kit::Hint hint = kit::refusalOf(status, kBoxRefusals, {nullptr});
    return hint.key ? kit::hintText(hint, json()) : STRING.text("error_hit", "http_timeOut");
}

}  // namespace

void GKFlipCardesDialog::init(SharedJson box, const engine::NodePtr& chest) {
    box_ = box ? std::move(box) : std::make_shared<json>(json::object());
    chest_ = chest;
    kit::loadSheet(kFiles.sheet);

    // The blocker is a child of the scene, so removing the dialog does not remove it; close does
    // that through blocker_.
    if (engine::Scene* scene = runningScene()) {
        auto blocker = KillMessageDialog::create(false, kVeil);
        blocker->setName("flip_cards_blocker");
        scene->addChild(blocker, kBlockerZ);
        blocker_ = blocker;
    }

    if (!bind(kFiles.layout, kWidgets)) return;
    if (auto* prompt = widget<engine::ui::Text>("prompt")) prompt->setString(STRING.text("gk_gift_carde", 2));
    if (auto* label = widget<engine::ui::Text>("shuffle_label")) label->setString(STRING.text("gk_gift_carde", 3));
    onClick("back_btn", [](GKFlipCardesDialog& me) { me.close(); });
    onClick("shuffle_btn", [](GKFlipCardesDialog& me) { me.shuffle(); });

    // Reached only when the layout was bound. shuffle uses the three entries without a null check,
    // which holds because its button is wired on this same path.
    for (int k = 1; k <= 3; ++k) {
        auto face = createCarde(0, json(), k);
        face->setName("card_" + std::to_string(k));
        face->setTag(k);
        face->setPosition(kCardX[static_cast<size_t>(k - 1)], kCardY);
        addChild(face, kCardZ);
        cards_[static_cast<size_t>(k - 1)] = face;
    }
}

// Code 0 means "read the slot", and both init and showReward call it that way. All parts hang on
// the face, so scaling the face to zero width folds them with it.
engine::NodePtr GKFlipCardesDialog::createCarde(long long code, const json& amount, int slot) const {
    json value = amount;
    const json& box = *box_;
    if (code == 0) {
        code = jsonInt(box, slotKey("type", slot));
        value = jsonGet(box, slotKey("value", slot));
    }
    auto face = dialogkit::picture(kFace);
    const engine::Size size = face->getContentSize();
    const engine::Vec2 centre{size.width / 2, size.height / 2};
    const engine::Vec2 pictureAt = centre + engine::Vec2{0, kPictureUp};

    if (code == 4) {
        const json& item = jsonGet(box, slotKey("info", slot));
        // An item slot without its record shows an empty face: there is nothing to name.
        if (!item.is_object()) return face;
        auto glow = EffectsInfo::equipEffects(jsonGet(item, "quality"));
        glow->setName("glow");
        glow->setPosition(pictureAt);
        // The glow lies under the icon for an item, but over the picture for code 10 further down.
        face->addChild(glow, 1);
        auto icon = dialogkit::picture(jsonStr(item, "id") + ".png");
        icon->setName("reward_picture");
        icon->setScale(0.9f);
        icon->setPosition(pictureAt);
        face->addChild(icon, 2);
        auto name = dialogkit::label(jsonStr(item, "name"), 25);
        name->setName("reward_name");
        const engine::Color3B c = CombatInfo().qualityColor(jsonInt(item, "quality"));
        name->setTextColor(engine::Color4B(c.r, c.g, c.b, 255));
        name->setPosition(centre - engine::Vec2{0, kNameDown});
        face->addChild(name, 2);
        return face;
    }

    const std::string file = flipcards::picture(code);
    // A code without a picture gives a bare face, with no amount or name.
    if (file.empty()) return face;
    auto icon = dialogkit::picture(file);
    icon->setName("reward_picture");
    icon->setPosition(pictureAt);
    face->addChild(icon, 1);
    if (code == 10) {
        auto glow = EffectsInfo::equipEffects(4);
        glow->setName("glow");
        glow->setPosition(pictureAt);
        face->addChild(glow, 2);
    }
    auto number = dialogkit::label(jsonToStr(value), 20);
    number->setName("reward_amount");
    number->setPosition(centre - engine::Vec2{0, kAmountDown});
    face->addChild(number, 2);
    auto name = dialogkit::label(STRING.text("gk_gift_carde_name", static_cast<int>(code)), 25);
    name->setName("reward_name");
    name->setTextColor(engine::Color4B(0, 0, 0, 255));
    name->setPosition(centre - engine::Vec2{0, kNameDown});
    face->addChild(name, 2);
    return face;
}

void GKFlipCardesDialog::onEnter() {
    Screen::onEnter();
    CommonTool::FadeIn(this);
    listener_ = engine::TouchListener::create();
    listener_->setSwallowTouches(true);
    std::weak_ptr<GKFlipCardesDialog> w = weak();
    // Returning true claims the touch, which is needed for onTouchEnded to follow; with swallowing
    // on, the touch does not go on to listeners behind this one.
    listener_->onTouchBegan = [w](engine::Touch& t, engine::TouchEvent&) {
        if (auto me = w.lock()) me->began_ = t.getLocation();
        return true;
    };
    listener_->onTouchEnded = [w](engine::Touch& t, engine::TouchEvent&) {
        if (auto me = w.lock()) me->touchEnded(t.getLocation());
    };
    engine::Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(listener_, this);
}

void GKFlipCardesDialog::onExit() {
    if (listener_) engine::Director::instance().eventDispatcher().removeListener(listener_);
    listener_.reset();
    kit::unloadSheet(kFiles.sheet, kFiles.texture);
    Screen::onExit();
}

// Works once: the state never returns to FaceUp, and the button is removed.
void GKFlipCardesDialog::shuffle() {
    if (state_ != State::FaceUp || closing()) return;
    state_ = State::Shuffling;
    if (auto* prompt = widget<engine::ui::Text>("prompt")) prompt->setString(STRING.text("gk_gift_carde", 1));
    if (auto* button = widget<engine::ui::Widget>("shuffle_btn")) button->removeFromParent();
    std::weak_ptr<GKFlipCardesDialog> w = weak();
    for (int k = 1; k <= 3; ++k)
        cards_[static_cast<size_t>(k - 1)]->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.2f, 0, 1), engine::CallFunc::create([w, k] {
                 if (auto me = w.lock()) me->turnToBack(k);
             })}));
}

// Called at zero width, so the swap from face to back is not seen. After the 0.2 s squeeze in
// shuffle come 0.2 s to widen, 0.1 s of rest, 0.2 s to the middle, 0.1 s of rest and 0.2 s home:
// 1.0 s in all, which has to match kShuffle.
void GKFlipCardesDialog::turnToBack(int k) {
    const size_t i = static_cast<size_t>(k - 1);
    const engine::Vec2 home{kCardX[i], kCardY};
    auto back = dialogkit::picture(kBack);
    back->setName("back_" + std::to_string(k));
    back->setTag(k);
    back->setPosition(home);
    back->setScale(0, 1);
    if (cards_[i]) cards_[i]->removeFromParent();
    addChild(back, kCardZ);
    cards_[i] = back;

    std::vector<engine::FiniteTimeActionPtr> steps{engine::ScaleTo::create(0.2f, 1, 1)};
    if (k != 2) {
        const engine::Vec2 middle{kCardX[1], kCardY};
        steps.push_back(engine::DelayTime::create(0.1f));
        steps.push_back(engine::MoveTo::create(0.2f, middle));
        steps.push_back(engine::DelayTime::create(0.1f));
        steps.push_back(engine::MoveTo::create(0.2f, home));
    }
    // Only the left back carries the end callback, so picking opens once; the right back runs
    // steps of the same length and is home at the same time.
    if (k == 1) {
        std::weak_ptr<GKFlipCardesDialog> w = weak();
        steps.push_back(engine::CallFunc::create([w] {
            auto me = w.lock();
            if (!me || me->state_ != State::Shuffling) return;
            me->state_ = State::Picking;
            if (Global::guide) Global::guide->stateMonitoring();
        }));
    }
    back->runAction(engine::Sequence::create(steps));
}

void GKFlipCardesDialog::touchEnded(engine::Vec2 p) {
    if (state_ != State::Picking || closing() || p.distance(began_) >= kTapSlack) return;
    // The length of the tap is measured in the touch's own coordinates, but the hit test needs the
    // dialog's space, since the backs are its children.
    const engine::Vec2 local = convertToNodeSpace(p);
    for (int k = 1; k <= 3; ++k) {
        engine::Node* back = cards_[static_cast<size_t>(k - 1)].get();
        if (back && CommonTool::containPointBuyNode(local.x, local.y, *back)) {
            pick(k);
            return;
        }
    }
}

// picked_ and the state change only once the request is out; an unsent one leaves the backs open
// to picking. The callbacks have to run after this method returns, as a reply handled inside
// stageRequest would find picked_ not yet set and have its state overwritten by Waiting.
void GKFlipCardesDialog::pick(int k) {
    std::weak_ptr<GKFlipCardesDialog> w = weak();
    const bool sent = stageRequest(
        w, "map", "get_box_reward", {{"missionid", jsonGet(*box_, "missionid")}},
        [w](const json& reply) {
            if (auto me = w.lock()) me->onReply(reply);
        },
        // A failed request changes nothing: the backs may be picked again.
        [w] {
            if (auto me = w.lock(); me && me->state_ == State::Waiting) me->state_ = State::Picking;
        });
    if (!sent) return;
    picked_ = k;
    state_ = State::Waiting;
}

void GKFlipCardesDialog::onReply(const json& reply) {
    if (Global::guide) {
        Global::guide->pause();
        Global::guide->stateMonitoring();
    }
    showChestOpened();

    const long long roll = jsonInt(reply, "roll");
    const bool won = reply.is_object() && jsonInt(reply, "status") == 1;
    // reveal and the slot keys need a roll of 1 to 3. A granted reply with roll 0, say, is logged,
    // shown as a timeout and leads back to Picking, with no balance updated and the box not
    // marked.
    if (!won || roll < 1 || roll > 3) {
        if (won) engine::log("flip cards: a granted box names no slot 1 to 3 (roll " + jsonStr(reply, "roll") + ")");
        kit::showHint(refusalText(won ? 0 : jsonInt(reply, "status")), kHintZ);
        state_ = State::Picking;
        return;
    }

    kit::showHint(STRING.text("gk_gift_carde", 6), kHintZ);
    // Each balance is passed on only when the reply carries it, so a missing key triggers no
    // update.
    if (BaseManager* events = Global::baseMgr.get()) {
        if (jsonHas(reply, "silver")) events->applyFn("updataSilver", jsonGet(reply, "silver"));
        if (jsonHas(reply, "gold")) events->applyFn("updataGold", jsonGet(reply, "gold"));
        if (jsonHas(reply, "act")) events->applyFn("updataPower", jsonGet(reply, "act"));
    }
    state_ = State::Revealed;
    // The record is the map's own, so later readers there see this status too.
    if (box_->is_object()) (*box_)["status"] = 2;
    showReward(static_cast<int>(roll));
}

// The chest is held weakly because the map may drop its sprite while the dialog is up.
void GKFlipCardesDialog::showChestOpened() {
    auto chest = chest_.lock();
    if (!chest) return;
    chest->removeChildByName(kChestGlow);
    showPicture(chest.get(), kOpenedChest);
}

// The picked card turns first, 0.1 s to close and 0.1 s to open. The others wait 0.1 s, close in
// 0.1 s and open in 0.15 s, so they end at 0.35 s against 0.2 s. Each closure takes its slot by
// value, as the local array is gone when it runs.
void GKFlipCardesDialog::showReward(int roll) {
    const std::array<int, 3> shown = flipcards::reveal(picked_, roll);
    std::weak_ptr<GKFlipCardesDialog> w = weak();
    for (int k = 1; k <= 3; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        const bool picked = k == picked_;
        const int slot = shown[i];
        auto turn = engine::CallFunc::create([w, k, slot, picked] {
            auto me = w.lock();
            if (!me) return;
            const size_t at = static_cast<size_t>(k - 1);
            auto face = me->createCarde(0, json(), slot);
            face->setName("card_" + std::to_string(k));
            // From here the tag is the slot shown, no longer the place: with picked 2 and roll 1
            // the middle card gets tag 1.
            face->setTag(slot);
            face->setPosition(kCardX[at], kCardY);
            face->setScale(0, 1);
            if (me->cards_[at]) me->cards_[at]->removeFromParent();
            me->addChild(face, kCardZ);
            me->cards_[at] = face;
            face->runAction(engine::ScaleTo::create(picked ? 0.1f : 0.15f, 1, 1));
        });
        std::vector<engine::FiniteTimeActionPtr> steps;
        if (!picked) steps.push_back(engine::DelayTime::create(0.1f));
        steps.push_back(engine::ScaleTo::create(0.1f, 0, 1));
        steps.push_back(turn);
        if (cards_[i]) cards_[i]->runAction(engine::Sequence::create(steps));
    }

    const long long code = jsonInt(*box_, slotKey("type", roll));
    if (code == 4) flyToBag(roll);
    if (code == 10) {
        // The card grants VIP 1; a player already above it keeps the level.
        const long long vip = gameData.HERO_INFO ? jsonInt(*gameData.HERO_INFO, "vip") : 0;
        if (Global::baseMgr) Global::baseMgr->applyFn("updataVip", json(std::max<long long>(1, vip)));
        if (engine::Scene* scene = runningScene()) {
            auto party = EffectsInfo::getVip1Effects();
            party->setPosition(dialogkit::screenCentre());
            // Added to the scene, so it does not go away with the dialog.
            scene->addChild(party, kVipZ);
        }
    }
}

// The item comes from the slot won, but the flight starts at the card picked: with picked 3 and
// roll 1, the icon of slot 1 leaves from x 838. The target is converted because the icon is a
// child of the dialog, and the icon removes itself after 1 s.
void GKFlipCardesDialog::flyToBag(int roll) {
    const json& item = jsonGet(*box_, slotKey("info", roll));
    if (!item.is_object()) return;
    auto icon = dialogkit::picture(jsonStr(item, "id") + ".png");
    icon->setName("bag_flight");
    icon->setPosition(kCardX[static_cast<size_t>(picked_ - 1)], kCardY);
    icon->runAction(engine::Sequence::create(
        {engine::MoveTo::create(1.0f, convertToNodeSpace(gameData.BEIBAO_POINT)), engine::RemoveSelf::create()}));
    addChild(icon, kFlightZ);
}

// The dialog and its blocker fade side by side, and both are removed when the dialog's fade ends.
// The locked reference keeps the dialog alive through its own removal.
void GKFlipCardesDialog::close() {
    if (!beginClose()) return;
    if (auto blocker = blocker_.lock()) CommonTool::FadeOut(blocker.get());
    std::weak_ptr<GKFlipCardesDialog> w = weak();
    CommonTool::FadeOut(this, [w] {
        auto me = w.lock();
        if (!me) return;
        if (Global::guide) Global::guide->stateMonitoring();
        if (auto blocker = me->blocker_.lock()) blocker->removeFromParent();
        me->removeFromParent();
    });
}
