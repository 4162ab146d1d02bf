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

constexpr float kCaptionX = 150, kValueX = 270, kFirstRowY = 370, kRowStep = 45;
constexpr engine::Color3B kCaption{255, 230, 180}, kValue{255, 255, 255};

std::shared_ptr<Text> text(engine::Node& parent, const std::string& name, const std::string& s, float x, float y,
                           float size, engine::Color3B colour = kValue) {
    auto t = Text::create(s, STRING.TYPE(), size);
    t->setName(name);
    t->setAnchorPoint({0, 0.5f});
    t->setPosition({x, y});
    kit::setText(t.get(), s, colour);
    parent.addChild(t, 2);
    return t;
}

std::string goodsName(const json& goods) {
    return STRING.text("oversea_trade_goods", static_cast<int>(jsonToInt(goods)));
}

}  // namespace

void OverTradeShipInfo::init(json ship, json trade, std::weak_ptr<OverSeaLayer> parent) {
    trade_ = std::move(trade);
    super_ = std::move(parent);
    if (!openPop({kLayout, &kWidgets, ""})) return;
    Dialog = false;
    onClick("close", [](OverTradeShipInfo& me) { me.closePop(); });
    buildUi(ship);
}

void OverTradeShipInfo::buildUi(const json& ship) {
    ship_ = ship;
    panel_ = widget("panel");
    if (!panel_) return;
    const bool two = oversea::twoSeats(ship);
    // A two-seat ship's second owner row pushes the other rows, captions with them, down one.
    const float shift = two ? kRowStep : 0;
    text(*panel_, "caption_owner", STRING.text("ship_master"), kCaptionX, kFirstRowY, 16, kCaption);
    text(*panel_, "caption_nation", STRING.text("ship_country"), kCaptionX, kFirstRowY - kRowStep - shift, 16, kCaption);
    text(*panel_, "caption_goods", STRING.text("ship_goods"), kCaptionX, kFirstRowY - 2 * kRowStep - shift, 16, kCaption);
    text(*panel_, "caption_prize", STRING.text("ship_rob"), kCaptionX, kFirstRowY - 3 * kRowStep - shift, 16, kCaption);

    std::vector<int> seats;
    if (two)
        seats = {1, 2};
    else
        seats = {oversea::seatTaken(ship, 1) ? 1 : 2};
    float y = kFirstRowY;
    for (size_t i = 0; i < seats.size(); ++i) {
        const std::string m = "member" + std::to_string(seats[i]);
        auto link = text(*panel_, "owner_" + std::to_string(i + 1),
                         "Lv." + jsonStr(ship, m + "_level") + " " + jsonStr(ship, m + "_name"), kValueX, y, 18,
                         {120, 220, 255});
        link->setTouchEnabled(true);
        const json uid = jsonGet(ship, m);
        link->addClickEventListener([w = weak(), uid](engine::ui::Widget*) {
            auto me = w.lock();
            if (!me || me->Dialog || me->closing()) return;
            kit::playClick();
            me->openCard(uid);
        });
        y -= kRowStep;
    }
    text(*panel_, "nation", jsonStr(ship, "country_name"), kValueX, y, 18);
    y -= kRowStep;

    // The goods in their quality colours, one after another.
    auto goods = engine::Node::create();
    goods->setName("goods");
    goods->setPosition({kValueX, y});
    panel_->addChild(goods, 2);
    float x = 0;
    auto piece = [&goods, &x](const std::string& name, const std::string& s, engine::Color3B colour) {
        auto t = text(*goods, name, s, x, 0, 18, colour);
        x += t->getContentSize().width + 4;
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

    auto icon = engine::ui::ImageView::create("silver.png", engine::ui::TextureResType::Plist);
    icon->setName("prize_icon");
    icon->setScale(0.5f);
    icon->setPosition({kValueX + 12, y});
    panel_->addChild(icon, 2);
    text(*panel_, "prize", "x" + CommonTool::NumToTenThousand(jsonNum(ship, "get")), kValueX + 30, y, 18);

    const json uid = gameData.HERO_INFO ? jsonGet(*gameData.HERO_INFO, "uid") : json();
    if (oversea::ownShip(ship, uid)) return;
    auto rob = engine::ui::Button::create("btn_gray_middle_0.png", "btn_gray_middle_1.png", "btn_gray_middle_2.png",
                                          engine::ui::TextureResType::Plist);
    rob->setName("rob_btn");
    rob->setTitleText(STRING.text("rob"));
    rob->setTitleFontSize(18);
    const engine::Size s = panel_->getContentSize();
    rob->setPosition({s.width / 2, s.height / 2 - kRobBelow});
    if (jsonToNum(trade_) == 1) {
        rob->setBright(false);
        rob->setTouchEnabled(false);
        rob->setColor({120, 120, 120});
    }
    panel_->addChild(rob, 3);
    kit::onCell<OverTradeShipInfo>(*rob, "", weak(), [](OverTradeShipInfo& me) { me.rob(); }, kit::Sound | kit::Latch);
}

void OverTradeShipInfo::openCard(const json& uid) {
    if (Global::uiMgr) Global::uiMgr->openui("friend_info", uid, shared());
}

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

void OverTradeShipInfo::robbed(const json& reply) {
    if (closing()) return;
    if (auto sea = super_.lock()) {
        sea->refresh();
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
    auto keep = shared();
    removeFromParent();
}
