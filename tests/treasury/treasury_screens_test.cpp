// For people: each of the nation's treasury, worship, banquet and remonstrance screens at 16:9
// and 4:3, on the sample world's replies.
#include "TreasuryFixture.h"

namespace {

using namespace treasuryTest;

class TreasuryScreens : public TreasuryFixture {};

TEST_F(TreasuryScreens, PicturesAtBothShapes) {
    setLevel(60, 12);
    (*gameData.HERO_INFO)["uid"] = 60001;
    (*gameData.HERO_INFO)["vip"] = 15;
    picturesAtBothShapes("treasury-screens", {{"country_storage", "CountryStorageLayer"},
                                              {"sactifile", "CountrySactifileLayer"},
                                              {"banquet", "CountryBanquetLayer"},
                                              {"expostulation", "ExpostulationLayer"}});
    // The put-forward screen over its remonstrances, and the banquet's kinds panel.
    for (const auto& [w, h] : {std::pair{1366, 768}, std::pair{1024, 768}}) {
        harness.reset();
        harness = std::make_unique<engine::Harness>(w, h);
        const std::string shape = w == 1366 ? "16x9" : "4x3";
        openOn("expostulation", "expostulation", "index");
        reply("expostulation", "list", worldReply("expostulation", "list"));
        tapPath("ExpostulationLayer/list3_btn");
        harness->run(0.5f);
        ASSERT_NE(node("BringUpExpostulationLayer"), nullptr);
        screenshot("BringUpExpostulationLayer_" + shape, "treasury-screens");
        json kinds = worldReply("banquet", "index");
        kinds["team"] = json::object();
        openOn("banquet", "banquet", "index", kinds);
        harness->run(0.5f);
        screenshot("CountryBanquetLayer_kinds_" + shape, "treasury-screens");
    }
}

}  // namespace
