// The bag as the player meets it: its pages and dots, the details of each kind of item, picks
// by tap, the sale and the use through their confirmations, refusals and the empty bag.
#include "bag/BagFixture.h"

#include "commonData/StringTable.h"
#include "engine/scene/Label.h"
#include "engine/ui/PageView.h"
#include "ui/pack/BagItem.h"
#include "ui/pack/pack.h"

namespace {

using engine::Vec2;

// Centre of place 1..16 of the shown page on screen: the page view's corner plus the cell's.
Vec2 place(int i) {
    // Integer division rounds up, so r is the row counted from the top and c the column, both from
    // 1. Place 6 gives r = 9 / 4 = 2 and c = 6 - 4 = 2, which lands at x 279, y 452; a lower row
    // has a smaller y.
    const int r = (i + 3) / 4, c = i - 4 * (r - 1);
    return {114.0f + 55 + 110.0f * (c - 1), 182.0f + 490 - 110.0f * r};
}

// The sale price is 100 plus the id, so a price seen in a test names the item it came from: id 3
// sells for 103. The level is the string "0", for which the cell draws no badge. Tests that need
// goods overwrite the type afterwards.
json equipment(int id, int quality = 3) {
    return {{"id", id},        {"equipid", 1100 + id % 10}, {"name", "剑" + std::to_string(id)},
            {"type", 1},       {"quality", quality},        {"level", "0"},
            {"needlevel", 10}, {"powerup", 60},             {"description", "好剑"},
            {"saleprice", 100 + id}, {"number", 1}};
}

// Ids run from 1 in list order, so an entry's id equals its position in the bag and a test can
// compare ids with places directly. With n = 0 the list is still an array, to which a test can
// push its own entry.
json bagOf(int n) {
    json list = json::array();
    for (int i = 1; i <= n; ++i) list.push_back(equipment(i));
    return {{"status", 1}, {"list", list}};
}

// The tests share one pattern: set the server's answers, open the bag through the UI manager, tap
// by screen point or node path, then compare the screen, the cached list and the recorded
// requests.
class Bag : public BagFixture {
protected:
    // The reply has to be in place before openui, because the screen's request is answered during
    // settle. Without data the sample world answers. The result is null when no pack node came up,
    // so callers assert on it before going on.
    pack* open(std::optional<json> data = std::nullopt) {
        if (data) reply("pack", "msg", *data);
        ui().openui("fu_6");
        settle();
        harness->run(0.4f);
        return dynamic_cast<pack*>(node("pack"));
    }
    // Page and place both count from 1, as in the node names. The result is null when the path
    // leads nowhere or the node is not a BagItem.
    BagItem* cellAt(int page, int place) const {
        return dynamic_cast<BagItem*>(node("pack/page_" + std::to_string(page) + "/cell_" + std::to_string(place)));
    }
    // Matches the whole text against every hint collected so far, so a hint shown earlier in the
    // same test counts as well.
    bool hasHint(const std::string& text) const {
        for (const std::string& h : hintTexts())
            if (h == text) return true;
        return false;
    }
};

TEST_F(Bag, PagesCellsAndDotsFollowTheList) {
    struct Case {
        int items;
        size_t pages;
        size_t dotsShown;
    };
    // Sixteen entries fill one page and the seventeenth starts another. 200 entries need 200 / 16
    // = 12.5, so 13 pages, but the row of dots stops at 12.
    for (const Case& c : {Case{16, 1, 1}, Case{17, 2, 2}, Case{200, 13, 12}}) {
        SCOPED_TRACE(c.items);
        runMainScene();
        pack* bag = open(bagOf(c.items));
        ASSERT_NE(bag, nullptr);
        EXPECT_NE(node("pack/page_" + std::to_string(c.pages)), nullptr);
        EXPECT_EQ(node("pack/page_" + std::to_string(c.pages + 1)), nullptr);
        size_t shown = 0;
        // The loop runs over the pages, not the expected dots, so a thirteenth dot would be
        // counted if it were shown. The this-> is needed because the local counter hides the
        // fixture's shown().
        for (size_t i = 1; i <= c.pages; ++i) shown += this->shown("pack/dot_" + std::to_string(i));
        EXPECT_EQ(shown, c.dotsShown);
        EXPECT_EQ(bag->bSelect(), 1u);
        // A cell of any page is reached, made or not; entry i sits in cell i.
        const size_t last = (static_cast<size_t>(c.items) - 1) / 16 + 1;
        // Subtracting 1 before dividing keeps a full page from spilling over: entry 16 is page 1,
        // place 16, while entry 17 is page 2, place 1. Entry 200 gives 199 / 16 + 1 = page 13 and
        // 199 % 16 + 1 = place 8.
        const int lastPlace = (c.items - 1) % 16 + 1;
        ASSERT_NE(cellAt(static_cast<int>(last), lastPlace), nullptr);
        EXPECT_EQ(jsonInt(cellAt(static_cast<int>(last), lastPlace)->getData(), "id"), c.items);
        // A page has all its cells even when the list ends early; the ones past the end hold null
        // data. With 16 entries the last place has no neighbour on its page, so there is nothing
        // to check.
        if (lastPlace < 16) {
            ASSERT_NE(cellAt(static_cast<int>(last), lastPlace + 1), nullptr);
            EXPECT_TRUE(cellAt(static_cast<int>(last), lastPlace + 1)->getData().is_null());
        }
        // The bag is taken down so that the next case opens a new one and the node paths do not
        // find this one.
        bag->removeFromParent();
    }
}

TEST_F(Bag, EmptyBagShowsThePlaceholderAndSellsNothing) {
    pack* bag = open(json{{"status", 1}, {"list", json::array()}});
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(node("pack/page_1"), nullptr);
    EXPECT_EQ(node("pack/dot_1"), nullptr);
    // Selections count from 1, so 0 stands for no entry at all; a bag with entries opens on 1.
    EXPECT_EQ(bag->bSelect(), 0u);
    EXPECT_EQ(text("pack/name_lbl"), "-");
    EXPECT_EQ(text("pack/level_lbl"), "-");
    EXPECT_EQ(text("pack/price_lbl"), "");
    EXPECT_EQ(text("pack/profession_lbl"), "-");
    EXPECT_EQ(text("pack/attri_caption"), "-：");
    EXPECT_EQ(node("pack/big_icon"), nullptr);
    tapAt(place(1));
    // The button stays tappable on an empty bag. The press must end in the hint alone, with
    // neither a confirmation nor a selection to act on.
    ASSERT_TRUE(harness->tap("pack/action_btn"));
    settle();
    EXPECT_TRUE(hasHint(STRING.text("no_goods_to_sale")));
    EXPECT_EQ(node("sale_confirm"), nullptr);
}

TEST_F(Bag, TapsSelectOnlyWhenTheFingerStaysWithinThirtyPoints) {
    pack* bag = open(bagOf(5));
    ASSERT_NE(bag, nullptr);
    struct Case {
        int cell;
        float move;
        size_t selected;
    };
    // The cases share one bag, so each expected selection builds on the one before. A move of 30
    // points keeps entry 1 and 29 picks entry 2; place 7 lies past the five entries, so entry 2
    // stays selected until place 4 is tapped.
    for (const Case& c : {Case{2, 30, 1}, Case{2, 29, 2}, Case{7, 0, 2}, Case{4, 0, 4}}) {
        SCOPED_TRACE(c.cell);
        // The move is centred on the cell: for 30 points the finger goes from 15 left of the
        // centre to 15 right of it. Both ends lie well inside the cell, so the distance alone
        // decides whether the tap counts.
        const Vec2 from = place(c.cell) - Vec2{c.move / 2, 0};
        press(from);
        harness->touchMove(from + Vec2{c.move, 0});
        release(from + Vec2{c.move, 0});
        EXPECT_EQ(bag->bSelect(), c.selected);
    }
    // One mark, on the selected cell.
    EXPECT_EQ(cellAt(1, 2)->getChildByName("selected"), nullptr);
    EXPECT_NE(cellAt(1, 4)->getChildByName("selected"), nullptr);
}

TEST_F(Bag, DetailsOfGoodsScrollsAndEquipment) {
    pack* bag = open();  // the sample world: equipment, then scrolls, then goods
    ASSERT_NE(bag, nullptr);
    // This refers to the cached list itself, not a copy, so changes the screen makes to an entry
    // are seen through it.
    const json& list = (*cached("bag"))["list"];
    // Gives the place of the first entry of a type, counted from 1, or 0 when there is none. The
    // result is passed to place(), so the entry has to be among the first 16.
    auto at = [&](long long type) {
        for (size_t i = 0; i < list.size(); ++i)
            if (jsonInt(list[i], "type") == type) return static_cast<int>(i + 1);
        return 0;
    };
    // Goods: kind before the name, drawn as quality 1 from then on, no price and no attribute.
    const int goods = at(11);
    ASSERT_GT(goods, 0);
    tapAt(place(goods));
    EXPECT_EQ(text("pack/name_lbl"), STRING.text("cross_name", 1) + jsonStr(list[goods - 1], "name"));
    // Picking goods writes the quality into the cached entry, not just into the label, so the
    // cache is read again after the tap.
    EXPECT_EQ(jsonInt((*cached("bag"))["list"][goods - 1], "quality"), 1);
    EXPECT_EQ(textColor("pack/name_lbl"), (engine::Color4B{255, 255, 255, 255}));
    EXPECT_FALSE(shown("pack/price_lbl"));
    EXPECT_FALSE(shown("pack/attri_lbl"));
    EXPECT_EQ(text("pack/desc_lbl"), STRING.text("backpackpop_use_tips"));
    // One button serves both actions and its title follows the selected kind: use for goods, sale
    // for the scroll further down. The same pointer is read again after the second pick.
    auto* action = dynamic_cast<engine::ui::Button*>(node("pack/action_btn"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->getTitleText(), STRING.text("use"));
    // A scroll: its name from quality and talent, its count on the cell.
    const int scroll = at(7);
    ASSERT_GT(scroll, 0);
    tapAt(place(scroll));
    const json& s = list[scroll - 1];
    EXPECT_EQ(text("pack/name_lbl"), STRING.text("color", static_cast<int>(jsonInt(s, "quality"))) +
                                         STRING.text("keji_short", 2) + STRING.text("scroll"));
    EXPECT_EQ(text("pack/desc_lbl"), STRING.text("scroll_desc"));
    EXPECT_EQ(text("pack/page_1/cell_" + std::to_string(scroll) + "/number"), jsonStr(s, "number"));
    EXPECT_FALSE(shown("pack/attri_lbl"));
    EXPECT_EQ(action->getTitleText(), STRING.text("sale"));
    // Equipment: the attribute with its full-width colon, the price, the level badge unless "0".
    tapAt(place(4));
    EXPECT_EQ(text("pack/attri_caption"), STRING.text("item_attribute", 4) + "：");
    EXPECT_EQ(text("pack/price_lbl"), jsonStr(list[3], "saleprice"));
    EXPECT_NE(node("pack/page_1/cell_4/level_badge"), nullptr);
    EXPECT_EQ(node("pack/page_1/cell_1/level_badge"), nullptr);
    EXPECT_EQ(text("pack/page_1/cell_1/wearer"), "关羽");
    EXPECT_NE(node("pack/big_frame/quality_glow"), nullptr);
}

// A sale runs from the action button through the confirmation to the request. On success the entry
// becomes null in the list, its cell is cleared and the selection moves to entry 1, the first one
// left on the page.
TEST_F(Bag, SellingSelectsTheFirstRemainingEntryOfThePage) {
    // The handlers must be registered before the sale, since they record just what is fired after
    // that point.
    recordEvents({"updataSilver", "updataPower"});
    pack* bag = open(bagOf(6));
    ASSERT_NE(bag, nullptr);
    tapAt(place(3));
    ASSERT_EQ(bag->bSelect(), 3u);
    ASSERT_TRUE(harness->tap("pack/action_btn"));
    settle();
    ASSERT_NE(node("sale_confirm"), nullptr);
    EXPECT_TRUE(bag->dialogOpen());
    // The selection is frozen while the confirmation is open.
    tapAt(place(5));
    EXPECT_EQ(bag->bSelect(), 3u);
    ASSERT_TRUE(harness->tap("sale_confirm/right_btn"));
    settle();
    ASSERT_EQ(sent("pack", "sale"), 1u);
    EXPECT_EQ(field(last("pack", "sale"), "id"), "3");
    EXPECT_TRUE(hasHint(StringTable::fill(STRING.text("sale_success"), {"103"})));
    // Comparing the whole vector checks the count as well as the value: a second event would fail
    // here.
    EXPECT_EQ(fired["updataSilver"], std::vector<json>{123456});
    EXPECT_EQ(fired["updataPower"], std::vector<json>{88});
    // Cell 3 is emptied in place; the rest keep their indexes, nothing is rebuilt.
    const json& list = (*cached("bag"))["list"];
    ASSERT_EQ(list.size(), 6u);
    EXPECT_TRUE(list[2].is_null());
    EXPECT_EQ(jsonInt(list[3], "id"), 4);
    EXPECT_EQ(cellAt(1, 3)->icon, nullptr);
    EXPECT_EQ(cellAt(1, 3)->getChildren().size(), 0u);
    EXPECT_EQ(jsonInt(cellAt(1, 4)->getData(), "id"), 4);
    EXPECT_EQ(bag->bSelect(), 1u);
    EXPECT_NE(cellAt(1, 1)->getChildByName("selected"), nullptr);
    // The emptied cell takes no pick.
    tapAt(place(3));
    EXPECT_EQ(bag->bSelect(), 1u);
}

// With nothing left to move to, the selection stays at 1 although entry 1 is now null. A selection
// above 0 therefore does not prove that there is an item, and the second press must look at the
// entry and answer with the hint.
TEST_F(Bag, LastItemOfThePageSoldLeavesNothingToSell) {
    pack* bag = open(bagOf(1));
    ASSERT_NE(bag, nullptr);
    ASSERT_TRUE(harness->tap("pack/action_btn"));
    settle();
    ASSERT_TRUE(harness->tap("sale_confirm/right_btn"));
    settle();
    EXPECT_EQ(bag->bSelect(), 1u);
    ASSERT_TRUE(harness->tap("pack/action_btn"));
    settle();
    EXPECT_TRUE(hasHint(STRING.text("no_goods_to_sale")));
    EXPECT_EQ(node("sale_confirm"), nullptr);
}

TEST_F(Bag, SaleRefusalsLeaveTheBagAsItWas) {
    struct Case {
        json reply;
        const char* text;
    };
    // Two statuses have texts of their own. An unknown one, 7, falls back to the general text, and
    // so does a reply that is valid JSON but an array, from which no status can be read.
    for (const Case& c : {Case{{{"status", -1}}, "equip_not_exist"}, Case{{{"status", -3}}, "sale_20_10"},
                          Case{{{"status", 7}}, "undefined_error"}, Case{"[1]"_json, "undefined_error"}}) {
        SCOPED_TRACE(c.text);
        runMainScene();
        reply("pack", "sale", c.reply);
        pack* bag = open(bagOf(2));
        ASSERT_NE(bag, nullptr);
        ASSERT_TRUE(harness->tap("pack/action_btn"));
        settle();
        ASSERT_TRUE(harness->tap("sale_confirm/right_btn"));
        settle();
        EXPECT_TRUE(hasHint(STRING.text(c.text)));
        EXPECT_EQ(jsonInt((*cached("bag"))["list"][0], "id"), 1);
        EXPECT_NE(cellAt(1, 1)->icon, nullptr);
        // The dialog flag has to be cleared after a refusal too, because picks are ignored while
        // it is set.
        EXPECT_FALSE(bag->dialogOpen());
        bag->removeFromParent();
    }
}

// Using goods takes two requests of the same kind. The first, with confirm 0, asks what the goods
// would give and fills the dialog; the second, with confirm 1, goes out after the player agrees
// and empties the entry.
TEST_F(Bag, GoodsAreUsedAfterTheirPreview) {
    recordEvents({"updataSilver", "updataPower"});
    json data = bagOf(1);
    json goods = equipment(9);
    goods["type"] = 12;
    goods["quality"] = 5;
    data["list"].push_back(goods);
    pack* bag = open(data);
    ASSERT_NE(bag, nullptr);
    tapAt(place(2));
    ASSERT_TRUE(harness->tap("pack/action_btn"));
    settle();
    ASSERT_EQ(sent("pack", "use"), 1u);
    EXPECT_EQ(field(last("pack", "use"), "confirm"), "0");
    EXPECT_EQ(field(last("pack", "use"), "id"), "9");
    ASSERT_NE(node("use_confirm"), nullptr);
    auto* content = dynamic_cast<engine::Label*>(node("use_confirm/content"));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getString(),
              StringTable::fill(STRING.text("use_confirm"), {"500", STRING.text("cross_name", 2)}));
    ASSERT_TRUE(harness->tap("use_confirm/right_btn"));
    settle();
    ASSERT_EQ(sent("pack", "use"), 2u);
    EXPECT_EQ(field(last("pack", "use"), "confirm"), "1");
    EXPECT_EQ(field(last("pack", "use"), "id"), "9");
    EXPECT_TRUE(hasHint(STRING.text("congratulation") + " 500 " + STRING.text("cross_name", 1)));
    EXPECT_EQ(fired["updataSilver"], std::vector<json>{120000});  // info.silver without all_silver
    EXPECT_EQ(fired["updataPower"], std::vector<json>{90});
    EXPECT_TRUE((*cached("bag"))["list"][1].is_null());
    // The used entry was at place 2, so the selection falls back to the remaining equipment at
    // place 1.
    EXPECT_EQ(bag->bSelect(), 1u);
}

TEST_F(Bag, RefusedPreviewAndRefusedUse) {
    // The goods are the single entry and so are selected on opening, which is why this test
    // presses the action button without a pick.
    json data = bagOf(0);
    json goods = equipment(9);
    goods["type"] = 11;
    data["list"].push_back(goods);
    // The preview refused: no dialog, no toast.
    reply("pack", "use", {{"status", -2}});
    pack* bag = open(data);
    ASSERT_NE(bag, nullptr);
    ASSERT_TRUE(harness->tap("pack/action_btn"));
    settle();
    EXPECT_EQ(node("use_confirm"), nullptr);
    EXPECT_TRUE(hintTexts().empty());
    EXPECT_FALSE(bag->dialogOpen());
    // The use itself refused: the general text, the goods stay.
    server->queueReply("pack", "use", R"({"status":1,"info":{"reward":3}})");
    // Queued replies are taken in order and ahead of the standing refusal set above: the first
    // answers the preview so that the dialog opens, and this one refuses the use itself.
    server->queueReply("pack", "use", R"({"status":0})");
    ASSERT_TRUE(harness->tap("pack/action_btn"));
    settle();
    ASSERT_TRUE(harness->tap("use_confirm/right_btn"));
    settle();
    EXPECT_TRUE(hasHint(STRING.text("undefined_error")));
    EXPECT_TRUE((*cached("bag"))["list"][0].is_object());
}

TEST_F(Bag, AReplyAfterTheBagClosedChangesNothing) {
    pack* bag = open(bagOf(2));
    ASSERT_NE(bag, nullptr);
    ASSERT_TRUE(harness->tap("pack/action_btn"));
    settle();
    ASSERT_TRUE(harness->tap("sale_confirm/right_btn"));
    // One frame is enough for the request to leave but not for its reply to be handled. Settling
    // here instead would let the sale finish while the bag is still open.
    harness->step(1.0f / 60);
    bag->removeFromParent();
    settle();
    // The bag's handler must go away with it, or a late confirmation would call into a removed
    // screen. The count of one sale request below shows that the event fired by hand sent nothing
    // more.
    EXPECT_FALSE(Global::baseMgr->isRegistered("sale_item"));
    Global::baseMgr->applyFn("sale_item");  // an old confirmation firing: nothing to do
    settle();
    EXPECT_EQ(sent("pack", "sale"), 1u);
}

}  // namespace

namespace {

TEST_F(Bag, ASwipeTurnsThePageAndTapsPickFromIt) {
    pack* bag = open(bagOf(17));
    ASSERT_NE(bag, nullptr);
    // The finger travels 250 points to the left, far beyond the 30 that a tap allows, so the
    // gesture turns the page and leaves the selection alone.
    harness->drag(engine::Vec2{450, 400}, engine::Vec2{200, 400});
    harness->run(0.5f);
    ASSERT_EQ(bag->page(), 2);
    EXPECT_EQ(bag->bSelect(), 1u);  // the swipe picked nothing
    tapAt(place(1));
    // A pick adds the pages before it: place 1 of page 2 is entry 16 + 1 = 17. The screen point is
    // the same as for entry 1, since place() refers to the page in view.
    EXPECT_EQ(bag->bSelect(), 17u);
    EXPECT_EQ(text("pack/name_lbl"), "剑17");
    tapAt(place(2));  // an empty place
    EXPECT_EQ(bag->bSelect(), 17u);
}

// Pages are made as they are needed: one only looked at is let go far from the view and drawn
// again from the list, while the page of a cell the bag changed (the selection) stays as it is.
TEST_F(Bag, PagesFarFromTheViewAreLetGoButAChangedCellKeepsItsPage) {
    pack* bag = open(bagOf(200));
    ASSERT_NE(bag, nullptr);
    auto* view = dynamic_cast<engine::ui::PageView*>(node("pack/page_view"));
    ASSERT_NE(view, nullptr);
    // madePage counts from 0 while node names count from 1, so index 12 is page_13. It reports
    // without making the page, whereas a lookup by node path reaches a page whether made or not.
    EXPECT_EQ(view->madePage(12), nullptr);  // the last page, not made at opening
    EXPECT_EQ(view->madePage(1), nullptr);   // the next one, made when the view shows it
    view->setCurPageIndex(1);
    harness->run(0.2f);
    ASSERT_NE(view->madePage(1), nullptr);
    view->setCurPageIndex(9);
    harness->run(0.2f);
    EXPECT_EQ(view->madePage(1), nullptr);
    // Page 1 is eight further from the view than the one just let go is allowed to be, yet it
    // stays because its first cell carries the selection mark. This is asserted before the node
    // lookup, which would reach the page in either case.
    ASSERT_NE(view->madePage(0), nullptr);
    EXPECT_NE(node("pack/page_1/cell_1/selected"), nullptr);
    view->setCurPageIndex(1);
    harness->run(0.2f);
    ASSERT_NE(cellAt(2, 1), nullptr);
    EXPECT_EQ(jsonInt(cellAt(2, 1)->getData(), "id"), 17);
    // The page was drawn again from the list and entry 1 is still selected, so no mark may appear
    // here. The tap that follows shows that the new cells take picks.
    EXPECT_EQ(node("pack/page_2/cell_1/selected"), nullptr);
    tapAt(place(1));
    EXPECT_EQ(bag->bSelect(), 17u);
    EXPECT_EQ(text("pack/name_lbl"), "剑17");
}

}  // namespace
