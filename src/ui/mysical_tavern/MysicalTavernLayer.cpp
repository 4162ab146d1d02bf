/*
 * Shows hero offers in columns, with the player's balances and a running countdown, and sells a
 * hero after a confirmation. Everything is read from the record behind data_, and bought writes
 * the new balance back into it before update_rune shows it. A purchase runs from buy through
 * ConfirmDialog and the kBuyEvent handler at BaseManager to the request, and its reply ends in
 * bought. Column numbers and offer indices both start at 1 but are separate: offerFor maps one to
 * the other.
 */
#include "ui/mysical_tavern/MysicalTavernLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/GainHeroDialog.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/ClippingNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "guide/GuideTables.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "ui/mainMap/TavernRules.h"
#include "ui/mysical_tavern/MysicalTavernRules.h"

using kit::kHintZ;

namespace rules = mysicalTavernRules;
using kit::setText;

namespace {

// Six widgets for each column, the number last: money_1, hero_1 and so on up to buy_lbl_3.
std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close", "time_lbl"};
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        for (const char* part : {"money_", "hero_", "price_", "old_price_", "buy_", "buy_lbl_"}) w.push_back(part + n);
    }
    return w;
}

using kit::addToScene;

}  // namespace

const std::vector<std::string> MysicalTavernLayer::kWidgets = widgetList();

void MysicalTavernLayer::init() {
    // Comes first, because the balances, the countdown and the offers below are all read from it.
    data_ = kit::cachedRecord(kFiles.cacheKey);
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    CommonTool::FadeIn(root);
    onClick("close", [](MysicalTavernLayer& me) { me.close(); });
    update_rune();
    cd_time_ = jsonInt(*data_, "cd");
    setText(widget("time_lbl"), rules::timeText(cd_time_));
    // The key is the one onExit unschedules.
    schedule([this](float) { tick(); }, 1.0f, "smjg_cd");
    update_price();
}

void MysicalTavernLayer::onEnter() {
    engine::Layer::onEnter();
    listener_ = kit::enterStage(WinID::Astrology_12, weak(), &MysicalTavernLayer::touchBegan,
                                &MysicalTavernLayer::touchMoved, &MysicalTavernLayer::touchEnded);
}

void MysicalTavernLayer::onExit() {
    // Undoes enterStage with the same window id, and is given the sheet that init opened.
    kit::leaveStage(WinID::Astrology_12, listener_, kFiles.sheet, kFiles.texture);
    unschedule("smjg_cd");
    // Takes back the handler buy may have left, so a later kBuyEvent no longer reaches this
    // window.
    if (Global::baseMgr) Global::baseMgr->unRegisterFn(kBuyEvent, this);
    engine::Layer::onExit();
}

bool MysicalTavernLayer::touchBegan(engine::Touch& touch) {
    begin_ = touch.getLocation();
    return true;
}

// The time shown lags one tick behind the count: the first tick shows the time of the build.
void MysicalTavernLayer::tick() {
    // With cd 10, init shows 10, the first tick shows 10 again and counts down to 9, and the
    // second shows 9.
    setText(widget("time_lbl"), rules::timeText(cd_time_));
    --cd_time_;
}

void MysicalTavernLayer::update_rune() {
    const json& jade = jsonGet(*data_, "jade");
    for (int rune = 1; rune <= 3; ++rune)
        setText(widget("money_" + std::to_string(rune)), numText(tavernRules::balance(jade, rune)));
}

void MysicalTavernLayer::update_price() {
    const json& list = jsonGet(*data_, "list");
    const auto offers = jsonList(list);
    for (int column = 1; column <= rules::kColumns; ++column) {
        const std::string n = std::to_string(column);
        // The stones are added to the hero's parent as a sibling, so a hero without a parent gets
        // none.
        if (engine::Node* hero = widget("hero_" + n); hero && hero->getParent()) {
            engine::NodePtr stones = lizi();
            stones->setName("lizi_" + n);
            // Half the window's size is taken off each way to centre it on the hero.
            stones->setPosition(hero->getPosition().x - kStoneWidth / 2, hero->getPosition().y - kStoneHeight / 2);
            hero->getParent()->addChild(stones, kStoneZ);
            // Starts invisible for the fade; lizi turns on cascading opacity so that the stones
            // inside fade along with their window.
            stones->setOpacity(0);
            stones->runAction(engine::FadeIn::create(0.3f));
        }
        const std::optional<size_t> index = rules::offerFor(list, column);
        // A column without an offer keeps its stones but gets no prices and no handlers from here.
        if (!index) continue;
        // The index counts from 1, so offer 1 is offers[0].
        const json& offer = offers[*index - 1].get();
        setText(widget("price_" + n), numText(jsonNum(offer, "price")));
        setText(widget("old_price_" + n), numText(rules::oldPrice(offer)));
        // Copied, since the tap comes after this call has ended and its references are gone.
        const json info = jsonGet(offer, "info");
        onClick("hero_" + n, [info](MysicalTavernLayer&) {
            if (Global::uiMgr) Global::uiMgr->openui("look_hero_info", info);
        });
        onClick("buy_" + n, [i = *index, column](MysicalTavernLayer& me) { me.buy(i, column); });
        // An offer already owned starts out with its button off.
        if (jsonInt(offer, "isown") == 1) dim(column);
    }
}

engine::NodePtr MysicalTavernLayer::lizi() {
    auto window = engine::ClippingNode::create(engine::Rect{0, 0, kStoneWidth, kStoneHeight});
    window->setContentSize({kStoneWidth, kStoneHeight});
    window->setCascadeOpacityEnabled(true);
    // One stone on the window's bottom edge and one below it: rising together they fill the
    // window without a gap.
    for (int k = 0; k < 2; ++k) {
        auto stone = engine::ui::ImageView::create(kStone, engine::ui::TextureResType::Plist);
        stone->setName("stone_" + std::to_string(k + 1));
        stone->setTouchEnabled(false);
        stone->setAnchorPoint({0.5f, k == 0 ? 0.0f : 1.0f});
        const engine::Vec2 start{kStoneWidth / 2, 0};
        stone->setPosition(start);
        // Both stones rise by one window height. By then the upper one has left the window and the
        // lower one stands exactly where the upper one began, so the jump back to start does not
        // show.
        stone->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(kStoneRise, {0, kStoneHeight}), engine::Place::create(start)})));
        window->addChild(stone);
    }
    return window;
}

// Serves both an offer owned from the start and one just bought. With touch off, the button cannot
// start a second purchase.
void MysicalTavernLayer::dim(int column) {
    const std::string n = std::to_string(column);
    if (auto* button = widget<engine::ui::Widget>("buy_" + n)) {
        button->setBright(false);
        button->setTouchEnabled(false);
    }
    setText(widget("buy_lbl_" + n), STRING.text("zhaomu", 2));
}

void MysicalTavernLayer::buy(size_t index, int column) {
    if (closing()) return;
    const auto offers = jsonList(jsonGet(*data_, "list"));
    // The list is read afresh on each tap, so the index from the build is checked again; valid
    // values are 1 to the list's size.
    if (index < 1 || index > offers.size()) return;
    const json generalid = jsonGet(offers[index - 1].get(), "generalid");
    auto dialog = ConfirmDialog::create(STRING.text("confirm_buy_hero"));
    // The dialog gets only the event name; the purchase itself is in the handler registered below.
    dialog->setFunc(STRING.text("confirm"), kBuyEvent);
    addToScene(dialog, kConfirmZ);
    // The handler asks for the offer the question was about, whatever was asked before.
    if (Global::baseMgr)
        Global::baseMgr->registerFn(kBuyEvent, shared(), [generalid, column](MysicalTavernLayer& me) {
            // The answer may come while the window is already fading out.
            if (me.closing()) return;
            me.request({.key = "hero_onsale_buy", .fields = {{"id", generalid}}, .refusalField = "msg", .refusalZ = kHintZ},
                       [column](MysicalTavernLayer& self, const json& reply) { self.bought(column, reply); });
        });
}

void MysicalTavernLayer::bought(int column, const json& reply) {
    // Returns before the balance or the button is touched, so a refused purchase can be tried
    // again.
    if (!rules::readableBuy(reply)) {
        kit::showHint(kit::refusalText(reply, "msg"), kHintZ);
        return;
    }
    json& jade = (*data_)["jade"];
    // Indexing an array or a number by a string key throws, so whatever is no object is replaced
    // first.
    if (!jade.is_object()) jade = json::object();
    jade["3"] = jsonGet(reply, "jade");
    update_rune();
    // Indexing a const json needs the key to exist, so this belongs after the readableBuy check.
    const json& hero = reply["hero"];
    addToScene(GainHeroDialog::create({{"name", jsonGet(hero, "name")}, {"image", jsonGet(hero, "image")}}), kGainZ);
    dim(column);
}

void MysicalTavernLayer::close() {
    if (!beginClose()) return;
    CommonTool::FadeOut(this, [this] {
        // Removal may drop the last reference to the window, so this one keeps it alive until the
        // callback has finished.
        auto keep = shared();
        removeFromParent();
    });
}
