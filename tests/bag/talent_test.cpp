// Talents as the player meets them: the five buttons and their stars, the panel with and
// without a next star, the option tick in both modes, the star-up with its result badge, and
// the refusals of both requests.
#include "bag/BagFixture.h"

#include "commonData/StringTable.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "ui/talent/TalentLayer.h"

namespace {

using engine::Vec2;

// The five buttons stand in one column, 105 points apart from the top down: button 3 is at y = 610
// - 210 = 400.
Vec2 talentButton(int n) { return {200, 610.0f - 105.0f * (n - 1)}; }
// Screen point inside the option tick, used to switch it on and off.
const Vec2 kTick{380, 240};

class Talent : public BagFixture {
protected:
    // As on the other screens, the reply is set before opening and the result is null when the
    // layer did not come up.
    TalentLayer* open(std::optional<json> data = std::nullopt) {
        if (data) reply("talent", "index", *data);
        ui().openui("talent");
        settle();
        harness->run(0.4f);
        return dynamic_cast<TalentLayer*>(node("TalentLayer"));
    }
    // A copy of the sample world's answer, for tests that change or remove a few fields and keep
    // the rest valid.
    json world() const { return worldReply("talent", "index"); }
    engine::ui::Button* up() const { return dynamic_cast<engine::ui::Button*>(node("TalentLayer/up_btn")); }
    std::string t(const std::string& name) const { return text("TalentLayer/" + name); }
    // The sprite's description contains the name of its picture, which lets a test search for a
    // file name. The placeholder makes a missing sprite fail the search instead of crashing.
    std::string frameOf(const std::string& path) const {
        auto* s = dynamic_cast<engine::Sprite*>(node(path));
        return s ? s->describe() : "<none>";
    }
};

TEST_F(Talent, OpensOnTheFirstTalent) {
    TalentLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // The enlarged button marks the talent that is picked; the others stay at scale 1.
    EXPECT_FLOAT_EQ(node("TalentLayer/talent_btn_1")->getScaleX(), 1.2f);
    EXPECT_FLOAT_EQ(node("TalentLayer/talent_btn_2")->getScaleX(), 1.0f);
    // Talent 2 has no star: no badge.
    EXPECT_FALSE(shown("TalentLayer/star_badge_2"));
    EXPECT_TRUE(shown("TalentLayer/star_badge_5"));
    EXPECT_EQ(t("star_num_5"), "10");
    const std::string name = STRING.text("keji", 1);
    EXPECT_EQ(t("talent_name"), name);
    EXPECT_EQ(t("now_star"), "3" + STRING.text("xing"));
    EXPECT_EQ(t("now_power"), name + " + 30 " + STRING.text("talent_all_hero"));
    EXPECT_EQ(t("next_star"), "4" + STRING.text("xing"));
    EXPECT_EQ(t("jade_cost"), "120");
    EXPECT_EQ(t("scroll_held"), "4");
    EXPECT_EQ(t("scroll_name_cost"), STRING.text("color", 3) + STRING.text("keji_short", 1) + STRING.text("scroll") + ":");
    EXPECT_EQ(t("gold_price"), "20" + STRING.text("gold"));  // mode 1: protection's price
    EXPECT_EQ(up()->getTitleText(), STRING.text("dunwu"));
    EXPECT_EQ(t("tip_lbl"), STRING.text("fail_to_star"));
    EXPECT_FALSE(shown("TalentLayer/tick"));
}

// At the highest star the server sends neither a next star nor a scroll. The panel then repeats
// the current lines, shows zero for the costs and the scrolls held, and disables the button.
TEST_F(Talent, WithoutANextStarTheNextLinesRepeatTheCurrent) {
    json data = world();
    data.erase("starup");
    data.erase("scroll");
    data["ismax"] = 1;
    ASSERT_NE(open(data), nullptr);
    EXPECT_EQ(t("next_star"), t("now_star"));
    EXPECT_EQ(t("next_power"), t("now_power"));
    EXPECT_EQ(t("jade_cost"), "0");
    EXPECT_EQ(t("scroll_cost"), "0");
    EXPECT_EQ(t("scroll_held"), "0");
    // With no scroll record to read a quality from, the name falls back to colour 1; the sample's
    // own scroll gives colour 3.
    EXPECT_EQ(t("scroll_name_held"), STRING.text("color", 1) + STRING.text("keji_short", 1) + STRING.text("scroll") + ":");
    EXPECT_FALSE(up()->isEnabled());
    EXPECT_EQ(up()->getTitleText(), STRING.text("already_max_lv"));
}

TEST_F(Talent, TheTickChoosesWhatTheStarUpBuys) {
    struct Case {
        int mode;
        bool ticked;
        const char* protect;
        const char* success;
    };
    // The mode decides which field the tick sets: protect in mode 1, success in mode 2. They are
    // never both 1, and without the tick both go out as 0.
    for (const Case& c : {Case{1, true, "1", "0"}, Case{2, true, "0", "1"}, Case{1, false, "0", "0"}, Case{2, false, "0", "0"}}) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.ticked ? " ticked" : " plain"));
        runMainScene();
        json data = world();
        data["mode"] = c.mode;
        TalentLayer* layer = open(data);
        ASSERT_NE(layer, nullptr);
        if (c.ticked) tapAt(kTick);
        EXPECT_EQ(shown("TalentLayer/tick"), c.ticked);
        // The price follows the mode alone and is shown whether or not the option is ticked.
        EXPECT_EQ(t("gold_price"), (c.mode == 2 ? "50" : "20") + STRING.text("gold"));
        // Earlier cases have sent the same request, so the list is cleared to make the count of 1
        // hold for this case.
        server->clearRequests();
        ASSERT_TRUE(harness->tap("TalentLayer/up_btn"));
        settle();
        ASSERT_EQ(sent("talent", "up"), 1u);
        EXPECT_EQ(field(last("talent", "up"), "type"), "1");  // the position, not the record's type
        EXPECT_EQ(field(last("talent", "up"), "protect"), c.protect);
        EXPECT_EQ(field(last("talent", "up"), "success"), c.success);
        layer->removeFromParent();
    }
}

TEST_F(Talent, StarUpShowsItsResultAndRedraws) {
    struct Case {
        int failed;
        bool withStarup;
    };
    // The two cases change separate things at once: failed picks the title picture, lvstar0 or
    // lvstar1, and leaving out starup checks what stays on the panel.
    for (const Case& c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.failed);
        runMainScene();
        recordEvents({"updataGold"});
        json result = worldReply("talent", "up");
        result["failed"] = c.failed;
        if (!c.withStarup) result.erase("starup");
        reply("talent", "up", result);
        TalentLayer* layer = open();
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(harness->tap("TalentLayer/up_btn"));
        settle();
        EXPECT_NE(frameOf("result/title").find("lvstar" + std::to_string(c.failed) + ".png"), std::string::npos);
        EXPECT_NE(frameOf("result/crit").find("common_crit2.png"), std::string::npos);
        EXPECT_EQ(fired["updataGold"].back(), 480);
        EXPECT_EQ(t("jade_held"), "440");
        // The star comes from the record in the reply, not from the failed flag, so both cases
        // show 4 here.
        EXPECT_EQ(t("now_star"), "4" + STRING.text("xing"));
        EXPECT_EQ(t("star_num_1"), "4");
        EXPECT_EQ(t("scroll_held"), "2");
        // Without a starup the previous next star stays on screen.
        EXPECT_EQ(t("jade_cost"), c.withStarup ? "150" : "120");
        layer->removeFromParent();
    }
}

TEST_F(Talent, TappingATalentShowsItsRecord) {
    TalentLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    tapAt(talentButton(2));
    settle();
    ASSERT_EQ(sent("talent", "info"), 1u);
    // This request names the talent by the type in its record, 102, whereas the star-up sends the
    // position on the screen. The two must not be swapped.
    EXPECT_EQ(field(last("talent", "info"), "type"), "102");  // the record's type
    EXPECT_EQ(layer->shown(), 2);
    EXPECT_EQ(t("talent_name"), STRING.text("keji", 2));
    EXPECT_EQ(up()->getTitleText(), STRING.text("shengxing"));
    EXPECT_EQ(t("tip_lbl"), STRING.text("success_100"));
    EXPECT_EQ(t("gold_price"), "30" + STRING.text("gold"));
    // Refused: the button stays enlarged over the panel of talent 2.
    reply("talent", "info", {{"status", 0}});
    tapAt(talentButton(3));
    settle();
    EXPECT_FLOAT_EQ(node("TalentLayer/talent_btn_3")->getScaleX(), 1.2f);
    EXPECT_FLOAT_EQ(node("TalentLayer/talent_btn_2")->getScaleX(), 1.0f);
    EXPECT_EQ(t("talent_name"), STRING.text("keji", 2));
    // shown() changes when a record arrives, not when a button is tapped, so after the refusal it
    // still names the talent on the panel.
    EXPECT_EQ(layer->shown(), 2);
    EXPECT_EQ(hintTexts().back(), STRING.text("view_talent_fail"));
}

TEST_F(Talent, StarUpRefusals) {
    struct Case {
        json status;
        std::string text;
    };
    // The status "4" is a string and has to be read like the number. A null status and the unknown
    // 9 both end in the general wait text.
    const Case cases[] = {{-2, STRING.text("can_not_lv_star")},
                          {-3, STRING.text("can_not_get_star_rule")},
                          {2, STRING.text("tianfu_is_full")},
                          {3, STRING.text("jade_not_enough_for_talent")},
                          {"4", STRING.text("color", 3) + STRING.text("not_enough_juanzhou")},
                          {5, STRING.text("vip_lv_too_low_to_star")},
                          {9, STRING.text("wait_for_star")},
                          {json(), STRING.text("wait_for_star")},
                          // Last: a text about missing diamonds puts up the buy prompt in its place.
                          {6, STRING.text("gold_not_enough_for_star")}};
    TalentLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // All cases run on one open layer, so a refusal must also leave the button ready for the next
    // tap.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        reply("talent", "up", {{"status", c.status}});
        ASSERT_TRUE(harness->tap("TalentLayer/up_btn"));
        settle();
        // The comparison is between json values, so the string and the null status simply compare
        // unequal and take the other branch.
        if (c.status == 6) {
            bool prompt = false;
            for (const auto& child : scene()->getChildren())
                if (auto* hint = dynamic_cast<HintDialog*>(child.get())) prompt = prompt || hint->isBuyPrompt;
            EXPECT_TRUE(prompt);
        } else {
            EXPECT_EQ(hintTexts().back(), c.text);
        }
        // No refusal may touch the panel: the star stays at the 3 it opened with.
        EXPECT_EQ(t("now_star"), "3" + STRING.text("xing"));
    }
}

}  // namespace
