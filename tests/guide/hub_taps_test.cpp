// The tutorial's taps on the activity hub against the hub's own tile table: every tap over the
// hub after a go-to that opened it at a page lies in the slot of that page's tile whose screen
// carries the window the guide goes on to, or on the hub's close button when the guide leaves
// the hub. Tiles, their router keys and the windows those keys open come from the hub, the
// router and the table of screens; the slots from the hub as it is built at the page.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BuiltScreenFixture.h"
#include "GuideRoutes.h"
#include "engine/ui/Widget.h"
#include "guide/ClickGuideLayer.h"
#include "manager/DataManager.h"
#include "ui/dailyactivity/DailyActivityLayer.h"

namespace {

using guideroutes::windowsOpenedBy;

// A slot is this much around its tile's centre, whatever the tile's own art measures.
constexpr float kSlotWidth = 200, kSlotHeight = 390;

struct HubTap {
    std::string where;
    json step;
    int page = 0;  // 0: no go-to opened the hub before it
    std::optional<int> next;
};

// Every tap step over the hub, with the page of the last go-to that opened it (its first page
// when the go-to names none).
std::vector<HubTap> hubTaps() {
    std::vector<HubTap> out;
    for (const auto& [key, guide] : guideTables().GuideInfo.items()) {
        const json& steps = jsonGet(guide, "steps");
        int page = 0;
        for (size_t i = 0; i < steps.size(); ++i) {
            const json& s = steps[i];
            const std::string type = jsonStr(s, "type");
            if (type == GuideType::GOTO && windowsOpenedBy(jsonStr(jsonGet(s, "To"), "to")).count(WinID::DailyActivities))
                page = static_cast<int>(jsonInt(s, "data", 1));
            if (type != GuideType::CLICK || guideroutes::windowOf(s) != WinID::DailyActivities) continue;
            out.push_back({key + " step " + std::to_string(jsonInt(s, "id")), s, page, guideroutes::nextWindow(steps, i)});
        }
    }
    return out;
}

struct Slot {
    const hub::Tile* tile;
    std::string key;
    engine::Rect box;
};

std::string nameOf(const Slot& s) {
    std::ostringstream out;
    out << s.tile->listKey << " (" << s.key << ", page " << s.tile->page << " slot " << s.tile->slot << ", centre "
        << s.box.midX() << ")";
    return out.str();
}

class HubTaps : public BuiltScreenTest {
protected:
    // The hub at `page` on the cached sample reply, as the router opens it for a go-to.
    DailyActivityLayer* hubAt(int page) {
        const ScreenRow* row = findScreen("DailyActivityLayer");
        if (!row) return nullptr;
        Global::dataMgr->put(row->cacheKey, fixtureOf(*row));
        auto hub = std::dynamic_pointer_cast<DailyActivityLayer>(build(*row, std::make_shared<json>(page)));
        return hub && hub->page() == page ? hub.get() : nullptr;
    }
    // The slots of the page's tiles where the hub shows them.
    std::vector<Slot> slotsOf(DailyActivityLayer& hub, int page) {
        std::vector<Slot> out;
        for (const hub::Tile& t : hub::kTiles) {
            if (t.page != page) continue;
            const int number = hub::tileNumber(t.page, t.slot);
            engine::Node* tile = harness_->find("tile_" + std::to_string(number), &hub);
            if (!tile) {
                ADD_FAILURE() << "the hub has no tile " << number;
                continue;
            }
            const engine::Rect art = tile->getWorldBoundingBox();
            out.push_back({&t, hub::tileKey(number),
                           {art.midX() - kSlotWidth / 2, art.midY() - kSlotHeight / 2, kSlotWidth, kSlotHeight}});
        }
        return out;
    }
};

TEST_P(HubTaps, EachTapAimsAtTheTileOfTheWindowItTeachesOrAtTheClose) {
    const std::vector<HubTap> taps = hubTaps();
    ASSERT_FALSE(taps.empty());
    for (const HubTap& tap : taps) {
        SCOPED_TRACE(tap.where);
        ASSERT_GE(tap.page, 1) << "a tap over the hub that no go-to to the hub comes before";
        DailyActivityLayer* hub = hubAt(tap.page);
        ASSERT_NE(hub, nullptr) << "the hub does not open at page " << tap.page;
        const std::optional<engine::Vec2> aim = ClickGuideLayer::aimOf(tap.step);
        ASSERT_TRUE(aim);

        std::vector<Slot> slots = slotsOf(*hub, tap.page);
        const Slot* hit = nullptr;
        const Slot* taught = nullptr;
        for (const Slot& s : slots) {
            if (s.box.containsPoint(*aim)) hit = &s;
            if (tap.next && windowsOpenedBy(s.key).count(*tap.next)) taught = &s;
        }
        engine::Node* close = harness_->find("btn_close", hub);
        ASSERT_NE(close, nullptr);
        const bool onClose = close->getWorldBoundingBox().containsPoint(*aim);

        std::ostringstream at;
        at << "(" << aim->x << ", " << aim->y << ")";
        const std::string lands = hit ? "the slot of " + nameOf(*hit) : onClose ? "the close button" : "no slot";
        if (taught) {
            EXPECT_TRUE(hit == taught) << at.str() << " lies in " << lands << "; the guide goes on to "
                                   << WinID::kNames[*tap.next] << ", which " << nameOf(*taught) << " opens";
        } else if (tap.next) {
            // No tile of the page opens where the guide goes on: the step leaves the hub.
            EXPECT_TRUE(onClose) << at.str() << " lies in " << lands << "; the guide goes on to "
                                 << WinID::kNames[*tap.next] << ", which no tile of page " << tap.page << " opens";
        } else {
            // The guide's last step: a tile it teaches, or the close.
            EXPECT_TRUE(hit || onClose) << at.str() << " lies in " << lands;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, HubTaps, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
