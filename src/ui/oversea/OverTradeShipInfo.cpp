/*
 * Builds the detail panel of one ship in code, on a layout asked for just its close button and
 * panel, then sends the robbery request and passes on its result. init keeps the trade value and a
 * weak link to the sea screen; buildUi then lays the value rows from the top down with one running
 * y, so the order of its blocks matters. The reply to a robbery goes to robbed, which updates the
 * sea screen if it still exists, tells the player whether it was won and removes the pop-up.
 */
#include "ui/oversea/OverTradeShipInfo.h"

#include "base/Global.h"
#include "base/ListKit.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "tool/SceneHelpers.h"
#include "ui/oversea/OverSeaLayer.h"
#include "ui/oversea/OverSeaRules.h"

using engine::ui::Text;

namespace {

// Rows count down from y 370 in steps of 45. With two owners they stand at 370 and 325, the nation
// at 280, the goods at 235 and the prize at 190; with one owner the last three are at 325, 280 and
// 235.
constexpr float kCaptionX = 150, kValueX = 270, kFirstRowY = 370, kRowStep = 45;
// The prize's icon and count sit this far right of the value column; goods run this far apart.
constexpr float kIconX = 12, kPrizeX = 30, kGoodsGap = 4;
constexpr engine::Color3B kCaption{255, 230, 180}, kValue{255, 255, 255};

// One piece of `kind`, named and placed on `parent`; null when its layout does not load.
engine::ui::WidgetPtr placed(engine::Node& parent, const kit::RowKind& kind, const std::string& name, engine::Vec2 at) {
    // The list {1} is there to get a single piece out of a list builder; its value is ignored.
    const auto built = kit::buildRows<int>("OverTradeShipInfo", kind, {1}, [&name, at](engine::ui::Widget& w, const int&, size_t) {
        w.setName(name);
        w.setPosition(at);
    });
    if (built.empty()) return nullptr;
    parent.addChild(built.front());
    return built.front();
}

std::shared_ptr<Text> text(engine::Node& parent, const std::string& name, const std::string& s, float x, float y,
                           const kit::RowKind& kind, engine::Color3B colour = kValue) {
    // The cast gives null both for a piece that did not load and for one that is not a Text, so
    // callers test the result before they measure it or make it clickable.
    auto t = std::dynamic_pointer_cast<Text>(placed(parent, kind, name, {x, y}));
    if (t) kit::setText(t.get(), s, colour);
    return t;
}

std::string goodsName(const json& goods) {
    return STRING.text("oversea_trade_goods", static_cast<int>(jsonToInt(goods)));
}

}  // namespace

void OverTradeShipInfo::init(json ship, json trade, std::weak_ptr<OverSeaLayer> parent) {
    // Kept before buildUi runs, which reads trade_ to decide whether the rob button is live.
    trade_ = std::move(trade);
    super_ = std::move(parent);
    if (!openPop({kFiles.layout, &kWidgets, ""})) return;
    // Owner links ignore taps while Dialog is set, so the panel starts with it cleared.
    Dialog = false;
    onClick("close", [](OverTradeShipInfo& me) { me.closePop(); });
    buildUi(ship);
}

void OverTradeShipInfo::buildUi(const json& ship) {
    // rob takes the ship's id from this copy later, long after the argument is gone.
    ship_ = ship;
    panel_ = widget("panel");
    if (!panel_) return;
    const bool two = oversea::twoSeats(ship);
    // A two-seat ship's second owner row pushes the other rows, captions with them, down one.
    const float shift = two ? kRowStep : 0;
    text(*panel_, "caption_owner", STRING.text("ship_master"), kCaptionX, kFirstRowY, OverTradeShipInfo::kCaptionText, kCaption);
    text(*panel_, "caption_nation", STRING.text("ship_country"), kCaptionX, kFirstRowY - kRowStep - shift, OverTradeShipInfo::kCaptionText, kCaption);
    text(*panel_, "caption_goods", STRING.text("ship_goods"), kCaptionX, kFirstRowY - 2 * kRowStep - shift, OverTradeShipInfo::kCaptionText, kCaption);
    text(*panel_, "caption_prize", STRING.text("ship_rob"), kCaptionX, kFirstRowY - 3 * kRowStep - shift, OverTradeShipInfo::kCaptionText, kCaption);

    // The seats to list: both for a two-seat ship, otherwise 1 if it is taken and 2 if not. The
    // same choice picks the goods further down, so owner and goods belong to one member.
    std::vector<int> seats;
    if (two)
        seats = {1, 2};
    else
        seats = {oversea::seatTaken(ship, 1) ? 1 : 2};
    float y = kFirstRowY;
    for (size_t i = 0; i < seats.size(); ++i) {
        const std::string m = "member" + std::to_string(seats[i]);
        auto link = text(*panel_, "owner_" + std::to_string(i + 1),
                         "Lv." + jsonStr(ship, m + "_level") + " " + jsonStr(ship, m + "_name"), kValueX, y, OverTradeShipInfo::kValueText,
                         {120, 220, 255});
        // Steps down before the null test, so an owner row that failed to load still keeps its
        // place and the rows below stay level with their captions.
        y -= kRowStep;
        if (!link) continue;
        link->setTouchEnabled(true);
        const json uid = jsonGet(ship, m);
        // The click comes after this function has returned, so the id is captured as a copy. The
        // screen is captured weakly, because a strong pointer held by its own descendant widget
        // would keep it alive.
        link->addClickEventListener([w = weak(), uid](engine::ui::Widget*) {
            auto me = w.lock();
            if (!me || me->Dialog || me->closing()) return;
            kit::playClick();
            me->openCard(uid);
        });
    }
    text(*panel_, "nation", jsonStr(ship, "country_name"), kValueX, y, OverTradeShipInfo::kValueText);
    y -= kRowStep;

    // The goods in their quality colours, one after another.
    auto goods = engine::Node::create();
    goods->setName("goods");
    goods->setPosition({kValueX, y});
    panel_->addChild(goods, 2);
    // Runs along the goods node: each piece that loads moves it on by its own width plus 4, so a
    // first name 60 wide puts the plus sign at 64.
    float x = 0;
    auto piece = [&goods, &x](const std::string& name, const std::string& s, engine::Color3B colour) {
        if (auto t = text(*goods, name, s, x, 0, OverTradeShipInfo::kValueText, colour)) x += t->getContentSize().width + kGoodsGap;
    };
    if (two) {
        piece("goods_1", goodsName(jsonGet(ship, "member1_commodity")), get_item_color(jsonGet(ship, "member1_commodity")));
        piece("goods_plus", "+", kValue);
        piece("goods_2", goodsName(jsonGet(ship, "member2_commodity")), get_item_color(jsonGet(ship, "member2_commodity")));
    } else {
        const json& n = jsonGet(ship, seats[0] == 1 ? "member1_commodity" : "member2_commodity");
        piece("goods_1", goodsName(n), get_item_color(n));
    }
    y -= kRowStep;

    placed(*panel_, OverTradeShipInfo::kPrizeIcon, "prize_icon", {kValueX + kIconX, y});
    text(*panel_, "prize", "x" + CommonTool::NumToTenThousand(jsonNum(ship, "get")), kValueX + kPrizeX, y, OverTradeShipInfo::kValueText);

    const json uid = gameData.HERO_INFO ? jsonGet(*gameData.HERO_INFO, "uid") : json();
    // Nothing below is built for the player's own ship, so a row meant for both kinds of ship has
    // to go above this line.
    if (oversea::ownShip(ship, uid)) return;
    const engine::Size s = panel_->getContentSize();
    auto rob = std::dynamic_pointer_cast<engine::ui::Button>(placed(*panel_, OverTradeShipInfo::kRobButton, "rob_btn", {s.width / 2, s.height / 2 - kRobBelow}));
    if (!rob) return;
    // A trade value of 1 leaves the button in view but grey and deaf to touches.
    if (jsonToNum(trade_) == 1) {
        rob->setBright(false);
        rob->setTouchEnabled(false);
        rob->setColor({120, 120, 120});
    }
    kit::onCell<OverTradeShipInfo>(*rob, "", weak(), [](OverTradeShipInfo& me) { me.rob(); }, kit::Sound | kit::Latch);
}

void OverTradeShipInfo::openCard(const json& uid) {
    if (Global::uiMgr) Global::uiMgr->openui("friend_info", uid, shared());
}

// Sends the ship's id alone; the table pairs each refusal code with a string key, such as -2 with
// rob_times_not_enough.
void OverTradeShipInfo::rob() {
    static constexpr kit::Refusal kRefusals[] = {
        {2, {"no_country_no_func"}},   {3, {"lv_not_enough"}},       {-1, {"get_user_info_fail"}},
        {-2, {"rob_times_not_enough"}}, {-3, {"get_team_info_fail"}}, {-4, {"team_no_trade"}},
        {-5, {"team_trade_over"}},      {-6, {"team_info_error"}},    {-7, {"get_goods_info_fail"}},
        {-8, {"team_is_robbed"}},       {-9, {"can_not_rob_self"}},   {-10, {"you_are_trading_x_rob"}},
        {-11, {"overseastradepop_try_later"}}};
    if (closing()) return;
    request({.key = "oversea_rob", .fields = {{"id", jsonGet(ship_, "id")}}, .refusals = kRefusals},
            [](OverTradeShipInfo& me, const json& reply) { me.robbed(reply); });
}

// Won and lost robberies share the first and last steps: both store the new robtimes in the sea
// screen's record and both close the pop-up.
void OverTradeShipInfo::robbed(const json& reply) {
    if (auto sea = super_.lock()) {
        sea->refresh();
        // A reference into the sea screen's own record, made an object before a key is stored in
        // it. update_info follows the write so that it can see the new count.
        json& info = sea->data()["info"];
        if (!info.is_object()) info = json::object();
        info["robtimes"] = jsonGet(reply, "robtimes");
        sea->update_info();
    }
    if (jsonToNum(jsonGet(reply, "win")) == 1) {
        kit::showHint(StringTable::fill(STRING.text("rob_success"), {CommonTool::NumToTenThousand(jsonNum(reply, "get"))}),
                      20);
        kit::fireTotals(reply, {.silver = "all_silver"});
    } else {
        kit::showHint(STRING.text("rob_fail"), 20);
    }
    beginClose();
    // Removal from the parent may drop the last other reference; keep holds the object alive until
    // this method has returned.
    auto keep = shared();
    removeFromParent();
}
