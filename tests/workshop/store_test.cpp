// The mystical store as the player meets it: opened through the router on the sample world, its
// grid, picking an item, the cooldown on the virtual clock, buying and the refusals.
#include "hero/HeroFixture.h"

#include <optional>

#include "commonData/CombatInfo.h"
#include "commonData/HeroInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextAtlas.h"
#include "ui/mainMap/MysticalStoreLayer.h"

namespace {

// Widget paths in this file start with this prefix. It ends in a slash, so a leaf name can be
// appended directly.
constexpr const char* S = "MysticalStoreLayer/";

// Cells are numbered from 1, and cell(2) gives "MysticalStoreLayer/store_cell_2/". The closing
// slash is for reaching a cell's children; a tap on the cell itself builds its path without it.
std::string cell(int i) { return std::string(S) + "store_cell_" + std::to_string(i) + "/"; }

class Store : public HeroFixture {
protected:
    // The base set-up runs first, then the player and the gold handler are put in place on top of
    // it. The nickname given here is the one the purchase test later looks for at the head of the
    // log.
    void SetUp() override {
        HeroFixture::SetUp();
        heroInfo::replace({{"status", 1}, {"uid", 50001}, {"level", 200}, {"nickname", "白虎老将"}});
        // A call without an argument is stored as a null value, so it still adds an entry and a
        // test that expects no gold event would notice it.
        Global::baseMgr->registerFn("updataGold", [this](const json* a) { golds.push_back(a ? *a : json()); });
    }
    // The opening reply has to be in place before the router opens the screen, because the request
    // goes out on opening. Without an argument the sample world answers. The result is null when
    // the layer is missing or of another type, so tests check it before use. The 0.4 s run here
    // also counts for the cooldown: its first tick is then 0.6 s away.
    MysticalStoreLayer* open(std::optional<json> first = std::nullopt) {
        if (first) reply("shop", "index", *first);
        ui().openui("fu_49");
        settle();
        harness->run(0.4f);
        return dynamic_cast<MysticalStoreLayer*>(node("MysticalStoreLayer"));
    }
    // The sample world's opening reply with some fields replaced.
    json world(json changes = json::object()) const {
        // A merge patch works key by key through nested records, so changing info.cd keeps the
        // rest of info. Arrays and plain values are replaced whole, and a null value removes its
        // key.
        json w = worldReply("shop", "index");
        w.merge_patch(changes);
        return w;
    }
    // A failed assertion in a helper leaves only the helper, so the calling test goes on and
    // reports its own mismatches too. Settling lets the request and its reply finish before the
    // caller looks at the screen.
    void tapCell(int i) {
        ASSERT_TRUE(harness->tap(std::string(S) + "store_cell_" + std::to_string(i))) << i;
        settle();
    }
    void buy() {
        ASSERT_TRUE(harness->tap(std::string(S) + "buy_btn"));
        settle();
    }
    // Counts what the server has recorded since its requests were last cleared, not since the
    // screen was opened.
    size_t sent(const char* m) const { return server->requestsFor("shop", m).size(); }
    // Reads the newest request, first from its form fields and then through the fixture's field
    // lookup. The text returned when there is no request makes a comparison fail readably instead
    // of reading the back of an empty list.
    std::string lastSent(const char* m, const char* name) const {
        auto r = server->requestsFor("shop", m);
        if (r.empty()) return "<none>";
        if (auto it = r.back().form.find(name); it != r.back().form.end()) return it->second;
        return field(r.back(), name);
    }
    std::string lastHint() const {
        auto all = hintTexts();
        return all.empty() ? "<no hint>" : all.back();
    }
    // The z-order of the newest hint showing `text`; -1 without one.
    int hintZ(const std::string& text) const {
        // The loop doesn't stop at the first match, so with several equal hints the last one in
        // child order decides. The label is tested for null first, because a hint may carry a
        // picture instead of a text.
        int z = -1;
        for (const auto& c : scene()->getChildren())
            if (auto* h = dynamic_cast<HintDialog*>(c.get()); h && h->label && h->label->getString() == text)
                z = c->getLocalZOrder();
        return z;
    }
    bool selected(int i) const { return shown(cell(i) + "selected"); }
    // Free means both bright and touchable. A button that only looks enabled, or one that is
    // missing, counts as not free.
    bool buyFree() const {
        auto* b = dynamic_cast<engine::ui::Widget*>(node(std::string(S) + "buy_btn"));
        return b && b->isBright() && b->isTouchEnabled();
    }
    std::string caption() const { return text(std::string(S) + "buy_caption"); }
    std::string d(const char* name) const { return text(std::string(S) + name); }

    // The arguments of the gold events in order of arrival. Opening a fresh scene does not empty
    // it, so a test that opens the store again clears it by hand.
    std::vector<json> golds;
};

TEST_F(Store, OpensWithTheGridTheFirstItemAndThreeBuyers) {
    MysticalStoreLayer* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getLocalZOrder(), 10);
    // Unlike the workshop, the store must not put a window id on the guide's stack.
    EXPECT_TRUE(Global::guide->winStack().empty());
    EXPECT_EQ(s->cellCount(), 12u);
    // The selection counts from 1, in step with the cell names; 0 stands for no selection, as in
    // the empty store.
    EXPECT_EQ(s->thIndex(), 1);
    EXPECT_TRUE(selected(1));
    EXPECT_FALSE(selected(2));

    // Frames by quality, icons by id, the VIP mark only where a level is needed.
    struct CellCase {
        int cell;
        const char* frame;
        const char* icon;
        const char* vip;  // null: no mark
    };
    // The four cells mix entries with and without a VIP level. The last cell is among them, so a
    // grid that stops one short fails here as well.
    for (const CellCase& c : {CellCase{1, "props_box_3.png", "2001.png", nullptr}, CellCase{3, "props_box_5.png", "2003.png", "3"},
                              CellCase{11, "props_box_7.png", "2011.png", "12"}, CellCase{12, "props_box_2.png", "2012.png", nullptr}}) {
        SCOPED_TRACE(c.cell);
        EXPECT_TRUE(showsFrame(cell(c.cell) + "frame", c.frame));
        EXPECT_TRUE(showsFrame(cell(c.cell) + "icon", c.icon));
        EXPECT_EQ(shown(cell(c.cell) + "vip_mark"), c.vip != nullptr);
        if (c.vip) {
            auto* digits = dynamic_cast<engine::ui::TextAtlas*>(node(cell(c.cell) + "vip_num"));
            ASSERT_NE(digits, nullptr);
            EXPECT_EQ(digits->getString(), c.vip);
        }
        EXPECT_NE(node(cell(c.cell) + "glow_effect"), nullptr);
    }

    // The opening details: no VIP label for a level of 0.
    EXPECT_EQ(d("name_lbl"), "玄铁剑");
    // The name takes the colour of the item's quality, the same 3 that picks props_box_3.png for
    // the frame.
    EXPECT_EQ(textColor(std::string(S) + "name_lbl"), engine::Color4B(CombatInfo().qualityColor(3), 255));
    // The label must be absent from the tree, not just hidden, so this checks the node and not its
    // visibility.
    EXPECT_EQ(node(std::string(S) + "vip_lbl"), nullptr);
    EXPECT_EQ(d("kind_lbl"), STRING.text("profession", 1));
    EXPECT_EQ(d("attr_lbl"), STRING.text("hero_achieve", "p_attack") + STRING.text("colon"));
    EXPECT_EQ(d("level_lbl"), "40");
    EXPECT_EQ(d("power_lbl"), "260");
    EXPECT_EQ(d("price_lbl"), "500");
    // The stock reads as what is left over the limit: 5 of 10.
    EXPECT_EQ(d("stock_lbl"), "5/10");
    EXPECT_TRUE(shown(std::string(S) + "stock_box"));
    EXPECT_FALSE(shown(std::string(S) + "sold_out"));
    EXPECT_TRUE(showsFrame(std::string(S) + "big_frame", "props_box_3.png"));
    EXPECT_TRUE(showsFrame(std::string(S) + "big_icon", "2001.png"));
    EXPECT_EQ(caption(), STRING.text("buy"));
    EXPECT_TRUE(buyFree());

    // Four buyers in the log, the newest three shown.
    EXPECT_EQ(text(std::string(S) + "log_1/user"), "赤兔");
    EXPECT_EQ(text(std::string(S) + "log_1/time"), "12-29 18:02" + STRING.text("ID_68"));
    EXPECT_EQ(text(std::string(S) + "log_1/item"), "龙鳞铠");
    EXPECT_EQ(textColor(std::string(S) + "log_1/item"), engine::Color4B(CombatInfo().qualityColor(5), 255));
    EXPECT_EQ(text(std::string(S) + "log_3/user"), "白马");
    EXPECT_TRUE(shown(std::string(S) + "log_3"));
}

// Types 1 to 4 each have their own attribute, and the string "3" works like the number. Anything
// else, here 0, 9 and "x", falls back to lelseife_num. The kind follows the type for 1 and 2 and
// is 3 for the rest, so type 4 shows m_defense with kind 3.
TEST_F(Store, AttributeKindsByType) {
    struct Case {
        json type;
        const char* attribute;
        int kind;
    };
    const Case cases[] = {{1, "p_attack", 1}, {2, "m_attack", 2},  {"3", "p_defense", 3},
                          {4, "m_defense", 3}, {0, "lelseife_num", 3}, {9, "lelseife_num", 3}, {"x", "lelseife_num", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.dump());
        // Each case starts from a fresh main scene, so the labels read below belong to this case's
        // store and not to the one before.
        runMainScene();
        ASSERT_NE(open(world({{"info", {{"info", {{"type", c.type}}}}}})), nullptr);
        EXPECT_EQ(d("attr_lbl"), STRING.text("hero_achieve", c.attribute) + STRING.text("colon"));
        EXPECT_EQ(d("kind_lbl"), STRING.text("profession", c.kind));
    }
}

TEST_F(Store, PickingAnotherItemFetchesItsDetails) {
    MysticalStoreLayer* s = open();
    ASSERT_NE(s, nullptr);
    // The selected cell sends nothing.
    tapCell(1);
    // Tapping the cell that is already selected must not cost a request.
    EXPECT_EQ(sent("get_info"), 0u);

    // The world's details of cell 2 are sold out and ask for VIP 6.
    json details = worldReply("shop", "get_info");
    details["info"]["need_viplevel"] = 6;
    // The reply is set before the tap, because the tap sends the query and settles at once.
    reply("shop", "get_info", details);
    tapCell(2);
    EXPECT_EQ(sent("get_info"), 1u);
    // The query carries the item's id from the list, 2002, and not the cell number 2.
    EXPECT_EQ(lastSent("get_info", "id"), "2002");
    EXPECT_EQ(s->thIndex(), 2);
    EXPECT_TRUE(selected(2));
    EXPECT_FALSE(selected(1));
    EXPECT_EQ(d("name_lbl"), "青铜盾");
    EXPECT_EQ(d("vip_lbl"), StringTable::fill(STRING.text("ID_67"), {"6"}));
    // The VIP label stands to the right of the name.
    EXPECT_GT(at(std::string(S) + "vip_lbl").x, at(std::string(S) + "name_lbl").x);
    EXPECT_FALSE(shown(std::string(S) + "stock_box"));
    EXPECT_TRUE(shown(std::string(S) + "sold_out"));
    // The large picture draws the cell's entry (quality 4), not the details.
    EXPECT_TRUE(showsFrame(std::string(S) + "big_frame", "props_box_4.png"));
    EXPECT_TRUE(showsFrame(std::string(S) + "big_icon", "2002.png"));

    // Sold out, it is still sent; back on an item without a level the label goes.
    server->setReply("shop", "buy", R"({"status":-6})");
    buy();
    EXPECT_EQ(lastSent("buy", "id"), "2002");
    // The opening reply already holds full details of the first item, with stock and without a VIP
    // level, so they serve as the answer for going back to cell 1.
    reply("shop", "get_info", {{"status", 1}, {"info", worldReply("shop", "index")["info"]["info"]}});
    tapCell(1);
    EXPECT_EQ(node(std::string(S) + "vip_lbl"), nullptr);
    EXPECT_TRUE(shown(std::string(S) + "stock_box"));
    EXPECT_FALSE(shown(std::string(S) + "sold_out"));
}

// The tap on cell 5 sends its query, and when no usable details come back the selection, the
// details and the large picture must all be those of cell 1 again. Status 2 is refused even with
// details attached, and status 1 is refused when the details are not a record.
TEST_F(Store, ARefusedDetailsQueryPutsTheSelectionBack) {
    struct Case {
        const char* what;
        std::string reply;  // empty: a transport failure
        bool hinted;        // can_not_get_data shown
    };
    const Case cases[] = {
        {"-1", R"({"status":-1})", true},
        {"2", R"({"status":2,"info":{"name":"x"}})", true},
        {"details not a record", R"({"status":1,"info":"none"})", true},
        {"unreadable", "{oops", false},
        {"transport", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        // The recorded requests are dropped so that the id read below comes from this case's tap.
        server->clearRequests();
        MysticalStoreLayer* s = open();
        ASSERT_NE(s, nullptr);
        // An empty reply string in the table selects an HTTP error instead of a body.
        if (c.reply.empty())
            server->setFault("shop", "get_info", {standin::Fault::HttpError, 500});
        else
            server->setReply("shop", "get_info", c.reply);
        tapCell(5);
        EXPECT_EQ(lastSent("get_info", "id"), "2005");
        // For an unreadable body and a transport failure the test makes no claim about a hint; it
        // checks only that the selection returns.
        if (c.hinted) {
            EXPECT_EQ(lastHint(), STRING.text("can_not_get_data"));
            EXPECT_EQ(hintZ(STRING.text("can_not_get_data")), MysticalStoreLayer::kHintZ);
        }
        EXPECT_EQ(s->thIndex(), 1);
        EXPECT_TRUE(selected(1));
        EXPECT_FALSE(selected(5));
        EXPECT_EQ(d("name_lbl"), "玄铁剑");
        EXPECT_TRUE(showsFrame(std::string(S) + "big_icon", "2001.png"));
        // The purchase follows the details shown.
        server->setReply("shop", "buy", R"({"status":-3})");
        // The id must be 2001 and not the 2005 that was tapped last. Were the two to drift apart,
        // the player would buy an item other than the one on display.
        buy();
        EXPECT_EQ(lastSent("buy", "id"), "2001");
        // Fault and replies are both taken back, or the next case would meet the failure set for
        // this one.
        server->setFault("shop", "get_info", {});
        server->clearReplies();
    }
}

// The caption and the button follow the seconds left. Opening has already used 0.4 s, so the
// checks fall at 0.4, 1.4, 2.4 and 3.4 s and read 3, 2, 1 and free. They stand well between the
// ticks, so none depends on a tick landing exactly on a check.
TEST_F(Store, TheCooldownCountsDownOnTheClock) {
    // The count arrives as a string here and must be read as the number 3.
    MysticalStoreLayer* s = open(world({{"info", {{"cd", "3"}}}}));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(caption(), STRING.text("buy") + "CD:3" + STRING.text("second"));
    EXPECT_FALSE(buyFree());
    harness->run(1.0f);
    EXPECT_EQ(caption(), STRING.text("buy") + "CD:2" + STRING.text("second"));
    harness->run(1.0f);
    EXPECT_EQ(caption(), STRING.text("buy") + "CD:1" + STRING.text("second"));
    EXPECT_FALSE(buyFree());
    harness->run(1.0f);
    EXPECT_EQ(caption(), STRING.text("buy"));
    EXPECT_TRUE(buyFree());
    // Two more seconds past the end show that the count stops at 0 and does not run negative, and
    // that no purchase is sent on its own.
    harness->run(2.0f);
    EXPECT_EQ(s->dTime(), 0);
    EXPECT_EQ(sent("buy"), 0u);

    // A purchase restarts it from the reply; a second purchase's count replaces the first's.
    buy();
    EXPECT_EQ(caption(), STRING.text("buy") + "CD:3" + STRING.text("second"));
    harness->run(3.0f);
    EXPECT_TRUE(buyFree());
    // A cooldown of 0 in the reply has to leave the button free at once, with the plain caption.
    server->setReply("shop", "buy", R"({"status":1,"cd":0,"maxtimes":2,"gold":10,"buytime":"t"})");
    buy();
    EXPECT_TRUE(buyFree());
    EXPECT_EQ(caption(), STRING.text("buy"));
}

// The reply's stock, the gold event and the new log record are checked together, since one
// accepted purchase must bring all three.
TEST_F(Store, APurchaseShowsTheStockTheGoldAndThePlayerFirstInTheLog) {
    MysticalStoreLayer* s = open();
    ASSERT_NE(s, nullptr);
    buy();
    EXPECT_EQ(lastSent("buy", "id"), "2001");
    EXPECT_EQ(hintZ(STRING.text("buy_succeed")), MysticalStoreLayer::kBoughtZ);
    EXPECT_EQ(d("stock_lbl"), "4/10");
    // Exactly one event, carrying the balance from the reply as a number.
    EXPECT_EQ(golds, std::vector<json>{1249500});
    EXPECT_EQ(text(std::string(S) + "log_1/user"), "白虎老将");
    EXPECT_EQ(text(std::string(S) + "log_1/time"), "12-29 18:30" + STRING.text("ID_68"));
    EXPECT_EQ(text(std::string(S) + "log_1/item"), "玄铁剑");
    EXPECT_EQ(textColor(std::string(S) + "log_1/item"), engine::Color4B(CombatInfo().qualityColor(3), 255));
    EXPECT_EQ(text(std::string(S) + "log_2/user"), "赤兔");
    EXPECT_EQ(text(std::string(S) + "log_3/user"), "青锋");
    // The log grows from four records to five while three rows are shown, so the older buyers move
    // down a row and the former third drops out of view.
    ASSERT_EQ(s->data()["log_list"].size(), 5u);
    // The player's own record carries the uid "-1", not the 50001 of the player's data.
    EXPECT_EQ(s->data()["log_list"][0]["uid"], "-1");

    // A log that was absent starts with the purchase; a reply without gold fires no gold.
    runMainScene();
    golds.clear();
    json noLog = world();
    // Removing the key tests an absent log, which is a different case from an empty one.
    noLog.erase("log_list");
    s = open(noLog);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(shown(std::string(S) + "log_1"));
    // The stock comes as the string "1" and is accepted. It replaces only the part before the
    // slash, so the label reads 1/10.
    server->setReply("shop", "buy", R"({"status":1,"cd":0,"maxtimes":"1","buytime":"t"})");
    buy();
    EXPECT_TRUE(golds.empty());
    EXPECT_TRUE(shown(std::string(S) + "log_1"));
    EXPECT_FALSE(shown(std::string(S) + "log_2"));
    EXPECT_EQ(d("stock_lbl"), "1/10");
}

// Whatever the reason for the refusal, stock, log, gold and button must stay as they were on
// opening. Statuses -4 and -5 are left to the next test, because they bring a prompt instead of a
// hint.
TEST_F(Store, BuyRefusalsChangeNothing) {
    struct Case {
        const char* what;
        std::string reply;  // empty: a transport failure
        std::string hint;   // empty: none from the screen
    };
    // Two of the cases have status 1 and are still refused, one for a stock that is no number and
    // one for a missing cooldown. The reply must therefore be checked whole before any of it is
    // applied: both carry gold, and no gold event may follow.
    const Case cases[] = {
        {"-1", R"({"status":-1})", STRING.text("equip_not_exist")},
        {"-2", R"({"status":-2})", STRING.text("equip_tmpl_is_not_exist")},
        {"-3", R"({"status":-3})", STRING.text("buy_cd_not_zero")},
        {"-6", R"({"status":-6})", STRING.text("item_sold_up_try_24")},
        {"-7", R"({"status":-7})", STRING.text("add_item_fail")},
        {"-8", R"({"status":-8})", STRING.text("vip_lv_too_low")},
        {"other", R"({"status":3})", STRING.text("undefined_error")},
        {"stock not a number", R"({"status":1,"cd":5,"maxtimes":"many","gold":1})", STRING.text("undefined_error")},
        {"no cooldown", R"({"status":1,"maxtimes":3,"gold":1})", STRING.text("undefined_error")},
        {"unreadable", "{oops", ""},
        {"transport", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        golds.clear();
        MysticalStoreLayer* s = open();
        ASSERT_NE(s, nullptr);
        if (c.reply.empty())
            server->setFault("shop", "buy", {standin::Fault::HttpError, 500});
        else
            server->setReply("shop", "buy", c.reply);
        buy();
        EXPECT_GT(sent("buy"), 0u);
        if (!c.hint.empty()) {
            EXPECT_EQ(lastHint(), c.hint);
            EXPECT_EQ(hintZ(c.hint), MysticalStoreLayer::kHintZ);
        }
        EXPECT_EQ(d("stock_lbl"), "5/10");
        EXPECT_EQ(text(std::string(S) + "log_1/user"), "赤兔");
        EXPECT_EQ(s->data()["log_list"].size(), 4u);
        EXPECT_TRUE(golds.empty());
        EXPECT_TRUE(buyFree());
        // The wait must end after a failure too, or the screen could not take the next purchase.
        EXPECT_FALSE(s->waiting());
        server->setFault("shop", "buy", {});
        server->clearReplies();
    }
}

// Either shortage leads to the offer to buy more, and the stock stays at 5/10.
TEST_F(Store, WantingDiamondsOrSilverGivesTheBuyPrompt) {
    for (const char* refused : {R"({"status":-4})", R"({"status":-5})"}) {
        SCOPED_TRACE(refused);
        runMainScene();
        ASSERT_NE(open(), nullptr);
        server->setReply("shop", "buy", refused);
        buy();
        EXPECT_TRUE(buyPrompt());
        EXPECT_EQ(d("stock_lbl"), "5/10");
    }
}

TEST_F(Store, AnEmptyStoreSelectsNothingAndBuysNothing) {
    // An empty array replaces the list outright. An empty record would not do in a patch, since
    // merging it into a record changes nothing.
    MysticalStoreLayer* s = open(world({{"list", json::array()}}));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->cellCount(), 0u);
    EXPECT_EQ(s->thIndex(), 0);
    EXPECT_FALSE(shown(std::string(S) + "big_holder"));
    // The button is still there to be tapped, but without a selected item there is no id to send,
    // so no request may go out.
    buy();
    EXPECT_EQ(sent("buy"), 0u);
}

// Cells are filled from key "1" upwards until a key is missing or twelve are reached. Keys 1, 2
// and 4 give two cells, thirteen keys give twelve, and a list that is only a string gives none.
TEST_F(Store, TwelveCellsAtMostAndNoneAfterAGap) {
    struct Case {
        const char* what;
        json list;
        size_t cells;
    };
    json thirteen = json::object(), gap = json::object();
    for (int i = 1; i <= 13; ++i) thirteen[std::to_string(i)] = {{"id", i}, {"quality", 2}};
    for (int i : {1, 2, 4}) gap[std::to_string(i)] = {{"id", i}, {"quality", 2}};
    const Case cases[] = {{"thirteen", thirteen, 12}, {"a gap after 2", gap, 2}, {"not a list", "x", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runMainScene();
        json w = world();
        // The list is assigned and not passed as a patch. A patch merges records key by key, so
        // entries of the sample list could remain and fill the gap under test.
        w["list"] = c.list;
        MysticalStoreLayer* s = open(w);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->cellCount(), c.cells);
    }
}

TEST_F(Store, ClosingFadesOutAndLeaves) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(harness->tap(std::string(S) + "close"));
    settle();
    // The layer stays in the tree while it fades, so the clock has to run on before the check.
    harness->run(1.0f);
    EXPECT_EQ(node("MysticalStoreLayer"), nullptr);
}

TEST_F(Store, Pictures) {
    picturesAtBothShapes("workshop-screens", {{"fu_49", "MysticalStoreLayer"}});
    // The cooldown caption and a sold-out item with its VIP label.
    runMainScene();
    // The patch reaches two levels: the cooldown sits beside the item's details, and a stock of 0
    // and VIP 5 go inside them. One picture then shows all three states.
    ASSERT_NE(open(world({{"info", {{"cd", 8}, {"info", {{"nowmaxtimes", 0}, {"need_viplevel", 5}}}}}})), nullptr);
    screenshot("MysticalStoreLayer_cooldown_4x3", "workshop-screens");
}

}  // namespace
