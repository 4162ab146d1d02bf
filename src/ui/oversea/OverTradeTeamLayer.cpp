/*
 * Shows one page of two-seat ships and turns taps on the seat buttons into requests to join, leave
 * or sail alone. The paging buttons and the repeating poll all go through turn_page, which
 * overwrites the record behind data_ and has update_site redraw the page from it. While drawing,
 * setBtnState notes in seats_ what each button means, and tapSeat acts on that note, so the two
 * must agree on button numbers. A join whose reply carries no price and a confirmed lone departure
 * both end in sail, which updates the sea screen and removes the pop-up.
 */
#include "ui/oversea/OverTradeTeamLayer.h"

#include "base/Global.h"
#include "commonData/StringTable.h"
#include "engine/director/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "manager/BaseManager.h"
#include "ui/oversea/OverSeaLayer.h"

using engine::ui::ImageView;
using engine::ui::Text;
using oversea::Seat;

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};

// Frames and buttons are numbered through the page, two to a slot: with four slots they run from 1
// to 8, and slot 3 owns 5 and 6.
std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close", "bg", "page_num", "left_btn", "right_btn", "tostart_btn", "tolast_btn"};
    for (int i = 1; i <= 2 * OverTradeTeamLayer::kSlots; ++i) {
        w.push_back("frame_" + std::to_string(i));
        w.push_back("btn_" + std::to_string(i));
    }
    return w;
}

std::shared_ptr<ImageView> picture(engine::Node& parent, const std::string& name, const std::string& frame,
                                   engine::Vec2 at, int z = 1) {
    auto p = ImageView::create(frame, engine::ui::TextureResType::Plist);
    p->setName(name);
    p->setTouchEnabled(false);
    p->setPosition(at);
    parent.addChild(p, z);
    return p;
}

std::shared_ptr<Text> label(engine::Node& parent, const std::string& name, const std::string& s, engine::Vec2 at,
                            engine::Color3B colour = kBlack) {
    auto t = Text::create(s, STRING.TYPE(), 20);
    t->setName(name);
    t->setPosition(at);
    kit::setText(t.get(), s, colour);
    parent.addChild(t, 3);
    return t;
}

// The table is a function-local static: it is built at the first join, and the returned reference
// stays valid after the call.
const std::vector<kit::Refusal>& joinRefusals() {
    static const std::vector<kit::Refusal> t = {
        {2, {"no_country_no_func"}},    {3, {"lv_not_enough"}},          {-1, {"get_user_info_fail"}},
        {-2, {"have_not_buy_goods"}},   {-3, {"times_not_enough_to_trade"}}, {-4, {"have_team_already"}},
        {-5, {"get_team_info_fail"}},   {-6, {"join_site_has_person"}},  {-7, {"not_your_country_m"}},
        {-8, {"canshu_lost"}},          {-9, {"this_site_cannot_join"}}, {-10, {"team_is_trading"}}};
    return t;
}

}  // namespace

const std::vector<std::string> OverTradeTeamLayer::kWidgets = widgetList();

void OverTradeTeamLayer::init(std::weak_ptr<OverSeaLayer> parent) {
    // Set before anything is drawn or bound, since update_site and the handlers read through data_
    // without testing it.
    data_ = kit::cachedRecord(kFiles.cacheKey);
    super_ = std::move(parent);
    if (!openPop({kFiles.layout, &kWidgets, ""})) return;
    onClick("close", [](OverTradeTeamLayer& me) { me.closePop(); });
    // Draws from the cached record at once, before a request of this screen has been answered.
    update_site();
    // At either end the paging buttons do nothing and stay silent.
    onClick("left_btn", [](OverTradeTeamLayer& me) {
        // The page is read at the tap, not captured when the handler is bound, because each
        // accepted reply can change it.
        const long long page = jsonInt(*me.data_, "page");
        if (page == 1) return;
        kit::playClick();
        me.turn_page(page - 1);
    }, kit::Quiet);
    onClick("right_btn", [](OverTradeTeamLayer& me) {
        const long long page = jsonInt(*me.data_, "page");
        if (page == jsonInt(*me.data_, "allpage")) return;
        kit::playClick();
        me.turn_page(page + 1);
    }, kit::Quiet);
    onClick("tostart_btn", [](OverTradeTeamLayer& me) { me.turn_page(1); });
    onClick("tolast_btn", [](OverTradeTeamLayer& me) { me.turn_page(jsonInt(*me.data_, "allpage")); });
    for (int b = 1; b <= 2 * kSlots; ++b)
        onClick("btn_" + std::to_string(b), [b](OverTradeTeamLayer& me) { me.tapSeat(b); }, kit::Sound | kit::Latch);
    // Asks again for the page on show, so the poll never moves the player to another page. It
    // captures this bare, so it must not outlive the screen; onExit unschedules it by the same
    // name.
    schedule([this](float) { turn_page(jsonInt(*data_, "page")); }, kPollEvery, "oversea_team_poll");
}

// Takes back what the screen set up beyond its own widgets, the poll from init and the sail event
// from askSailAlone, and then lets the base class do its part.
void OverTradeTeamLayer::onExit() {
    unschedule("oversea_team_poll");
    if (Global::baseMgr) Global::baseMgr->unRegisterFn(kSailEvent, this);
    PopScreen::onExit();
}

// Takes json so that a plain number and the record's own page field can both be passed. The page
// is not clamped here; the arrow handlers stop at 1 and at allpage themselves.
void OverTradeTeamLayer::turn_page(const json& p) {
    if (closing()) return;
    // Quiet, and no latch (the poll asks too): a refused page changes nothing and shows nothing.
    request({.key = "oversea_team", .fields = {{"p", jsonToInt(p)}}, .otherwise = kit::Hint{.form = kit::HintForm::Silent},
             .quiet = true, .latch = false},
            [](OverTradeTeamLayer& me, const json& reply) {
                *me.data_ = reply;
                // The reply was written into the object data_ points to, not into a new one, so
                // other holders of that pointer see the new page too. Drawing has to follow the
                // write.
                me.update_site();
            });
}

void OverTradeTeamLayer::update_site() {
    kit::setText(widget("page_num"), jsonStr(*data_, "page") + "/" + jsonStr(*data_, "allpage"));
    for (int s = 1; s <= kSlots; ++s) {
        const json& ship = oversea::slotShip(*data_, s);
        for (int k = 1; k <= 2; ++k) drawSeat(s, k, ship);
    }
    setBtnState(jsonGet(*data_, "list"));
}

void OverTradeTeamLayer::drawSeat(int slot, int k, const json& ship) {
    // Slot 3, seat 2 gives 2 * (3 - 1) + 2 = 6, the same number as that seat's button.
    engine::Node* frame = widget("frame_" + std::to_string(2 * (slot - 1) + k));
    if (!frame) return;
    // Whatever is drawn for a seat hangs on one child called "seat", so removing it clears the
    // previous drawing. Without this each poll would stack another portrait on the last.
    if (engine::NodePtr old = frame->getChildByName("seat")) old->removeFromParent();
    auto seat = engine::Node::create();
    seat->setName("seat");
    frame->addChild(seat, 1);
    const engine::Size size = frame->getContentSize();
    const engine::Vec2 middle{size.width / 2, size.height / 2};
    // A slot with no ship is not an object, and both its seats are then drawn as free.
    const bool listed = ship.is_object();
    if (listed && oversea::seatTaken(ship, k)) {
        const std::string m = "member" + std::to_string(k);
        picture(*seat, "portrait", "overseastradepop_gender" + jsonStr(ship, m + "_gender") + ".png", middle);
        auto plate = picture(*seat, "plate", "mingchengdichen.png", {size.width / 2, 0}, 2);
        plate->setAnchorPoint({0.5f, 0});
        label(*plate, "level", "Lv." + jsonStr(ship, m + "_level"),
              {plate->getContentSize().width / 2, plate->getContentSize().height / 2}, {255, 255, 255});
        // Seat 1's badge on the frame's top right, seat 2's on its top left: the outer corners.
        auto badge = picture(*seat, "goods_bg", "overseastradepop_goods_bg.png", {k == 1 ? size.width : 0.0f, size.height}, 3);
        picture(*badge, "goods", "overseastradepop_goods" + jsonStr(ship, m + "_commodity") + ".png",
                {badge->getContentSize().width / 2, badge->getContentSize().height / 2});
        // The negative y puts the name 27 points below the frame's bottom edge. The price further
        // down uses the same height, which works because a seat is either taken or free.
        label(*seat, "name", jsonStr(ship, m + "_name"), {size.width / 2, -kBelowFrame});
        return;
    }
    // The word under the box, not over it, so a missing picture's name never covers it.
    picture(*seat, "free", "props_box_1.png", {middle.x, middle.y + 12})->setScale(0.7f);
    label(*seat, "waitting", STRING.text("waitting"), {middle.x, 14}, {120, 60, 20});
    // The price stands under a free seat just when the ship is the one whose id matches teamid;
    // the listed test keeps an empty slot out of the comparison.
    if (listed && oversea::sameId(jsonGet(ship, "id"), jsonGet(*data_, "teamid"))) {
        picture(*seat, "price_icon", "diamond.png", {size.width / 2 - 40, -kBelowFrame})->setScale(0.6f);
        label(*seat, "price", jsonStr(*data_, "price") + STRING.text("gold"), {size.width / 2 + 10, -kBelowFrame});
    }
}

// Works out all eight buttons afresh from the list and teamid. A list that is not an object counts
// as four empty slots.
void OverTradeTeamLayer::setBtnState(const json& list) {
    const json& teamid = jsonGet(*data_, "teamid");
    for (int s = 1; s <= kSlots; ++s) {
        const json& ship = list.is_object() ? jsonGet(list, std::to_string(s)) : jsonNull();
        for (int k = 1; k <= 2; ++k) {
            const int b = 2 * (s - 1) + k;
            const Seat seat = oversea::seatButton(ship, k, teamid);
            // Stored before the widget is looked up, so the note is right even if the layout lacks
            // the button. Slot 2, seat 1 is button 3 and goes into entry 2.
            seats_[static_cast<size_t>(b - 1)] = seat;
            auto* button = widget<engine::ui::Widget>("btn_" + std::to_string(b));
            if (!button) continue;
            // These are the three states tapSeat has an action for; the others take no touch. A
            // new state that can be tapped has to be added in both places.
            const bool live = seat == Seat::Join || seat == Seat::Leave || seat == Seat::SailAlone;
            button->setVisible(seat != Seat::Hidden);
            button->setBright(live);
            button->setTouchEnabled(live);
            button->setColor(live ? engine::Color3B{255, 255, 255} : engine::Color3B{120, 120, 120});
            // States without a word of their own fall back to "join", so a greyed button reads the
            // same as a live join button.
            const char* key = seat == Seat::Leave ? "leave" : seat == Seat::SailAlone ? "force_trade" : "join";
            kit::setText(engine::ui::findWidget(button, "text"), STRING.text(key));
        }
    }
}

void OverTradeTeamLayer::tapSeat(int button) {
    // The range test protects the array index below, and Dialog holds taps back while it is set.
    if (closing() || Dialog || button < 1 || button > 2 * kSlots) return;
    // Undoes the numbering of setBtnState: button 6 gives slot (6 + 1) / 2 = 3 and k = 6 - 4 = 2.
    const int slot = (button + 1) / 2, k = button - 2 * (slot - 1);
    switch (seats_[static_cast<size_t>(button - 1)]) {
        case Seat::Join: join(slot, k); break;
        case Seat::Leave: leave(); break;
        case Seat::SailAlone: askSailAlone(); break;
        default: break;
    }
}

void OverTradeTeamLayer::join(int slot, int k) {
    const json& ship = oversea::slotShip(*data_, slot);
    // In the request, site is the seat within the ship and place is the slot on the page; swapping
    // them would ask for a different seat.
    request({.key = "oversea_join_team",
             .fields = {{"id", oversea::joinId(ship, k)}, {"page", jsonInt(*data_, "page")}, {"site", k}, {"place", slot}},
             .refusals = joinRefusals()},
            [](OverTradeTeamLayer& me, const json& reply) {
                // With a price other than 0 the pop-up stays open and the page is read again. With
                // 0 the trade starts at once, and false keeps sail from passing on a gold total.
                if (jsonToNum(jsonGet(reply, "price")) != 0)
                    me.turn_page(jsonGet(*me.data_, "page"));
                else
                    me.sail(reply, false);
            });
}

void OverTradeTeamLayer::leave() {
    static constexpr kit::Refusal kRefusals[] = {
        {2, {"no_country_no_func"}}, {3, {"lv_not_enough"}},    {-1, {"get_user_info_fail"}}, {-2, {"no_country_no_func"}},
        {-3, {"get_team_info_fail"}}, {-4, {"trade_had_began"}}, {-5, {"quit_fail"}}};
    request({.key = "oversea_goout_team", .refusals = kRefusals}, [](OverTradeTeamLayer& me, const json&) {
        // The buttons are not touched here; they change when the page asked for now arrives.
        me.turn_page(jsonGet(*me.data_, "page"));
    });
}

void OverTradeTeamLayer::askSailAlone() {
    auto dialog = ConfirmDialog::create(STRING.text("force_trade_tip"), shared());
    dialog->setName("force_trade_confirm");
    // The dialog is given an event name, not a function, so the event has to lead to sailAlone
    // before the player can confirm.
    if (Global::baseMgr) Global::baseMgr->registerFn(kSailEvent, shared(), [](OverTradeTeamLayer& me) { me.sailAlone(); });
    dialog->setFunc(STRING.text("confirm"), kSailEvent);
    if (auto* scene = engine::Director::instance().getRunningScene()) scene->addChild(dialog, 20);
}

void OverTradeTeamLayer::sailAlone() {
    static constexpr kit::Refusal kRefusals[] = {
        {2, {"no_country_no_func"}},   {3, {"lv_not_enough"}},       {-1, {"get_user_info_fail"}},
        {-2, {"have_not_join_a_team"}}, {-3, {"get_team_info_fail"}}, {-4, {"team_is_trading"}}, {-5, {"no_gold"}}};
    // The confirmation arrives through an event, possibly once closing has begun, so the test is
    // needed here as well.
    if (closing()) return;
    request({.key = "oversea_start_trade", .refusals = kRefusals},
            [](OverTradeTeamLayer& me, const json& reply) { me.sail(reply, true); });
}

// The common end of join and sailAlone; alone decides whether the reply's gold total is passed on.
void OverTradeTeamLayer::sail(const json& reply, bool alone) {
    kit::showHint(STRING.text("trade_start"), 20);
    if (alone) kit::fireTotals(reply, {.gold = "all_gold"});
    if (auto sea = super_.lock()) {
        sea->update_button(3);
        // Refers to the sea screen's own record, so storing times here changes what update_info
        // reads two steps later.
        json& info = sea->data()["info"];
        if (!info.is_object()) info = json::object();
        info["times"] = jsonGet(reply, "times");
        sea->update_info();
        sea->setMyTeamId(jsonGet(reply, "team_id"));
        sea->update_cd(jsonInt(reply, "endtime"));
        sea->refresh();
    }
    beginClose();
    // Keeps the object alive to the end of the method, as its parent may hold the last other
    // reference.
    auto keep = shared();
    removeFromParent();
}
