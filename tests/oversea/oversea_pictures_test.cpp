// For people: the hub with eight ships, the shop, the team popup, the ship details, the log and
// the rules, at 16:9 and 4:3 on the sample world.
#include "oversea/OverSeaFixture.h"

namespace {

using namespace overseaTest;

class Pictures : public OverSeaFixture {};

TEST_F(Pictures, EveryTradeScreenAtBothShapes) {
    struct Shape {
        const char* name;
        int width, height;
    };
    struct Shot {
        const char* name;
        const char* tap;     // on the hub; null: the hub alone
        const char* screen;
        int state;
    };
    for (const Shape& s : {Shape{"16x9", 1366, 768}, Shape{"4x3", 1024, 768}}) {
        harness.reset();
        harness = harnessOnDevice(s.width, s.height);
        for (const Shot& shot : {Shot{"sea", nullptr, "OverSeaLayer", 0}, Shot{"shop", "buy_btn", "OverTradeBuyLayer", 0},
                                 Shot{"team", "zudui_btn", "OverTradeTeamLayer", 1},
                                 Shot{"ship", "ship_layer/ship_1/seat_1", "OverTradeShipInfo", 0},
                                 Shot{"log", "trade_record", "OverTradeLogLayer", 0},
                                 Shot{"rules", "wanfa_btn", "OverTradeRuleLayer", 0}}) {
            SCOPED_TRACE(std::string(s.name) + " " + shot.name);
            open(opening({{"btn_status", shot.state}}));
            if (shot.tap) tapPath(kSea + "/" + shot.tap);
            harness->run(0.5f);
            ASSERT_NE(node(shot.screen), nullptr);
            screenshot(std::string("oversea_") + shot.name + "_" + s.name, "oversea-screens");
        }
    }
}

}  // namespace
