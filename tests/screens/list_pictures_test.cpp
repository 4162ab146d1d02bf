// The list screens draw their rows from row layouts; each is drawn at 16:9 with its fixture reply
// (and the step that shows its list) and compared pixel by pixel with the picture the same
// screen gave when its rows were built in code (tests/fixtures/lists/). HG_WRITE_LIST_PICTURES=1
// writes the pictures afresh instead, for a change that means to move pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "base/ScreenTable.h"
#include "common/StartedClient.h"
#include "engine/director/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "menu/HeroInfoLayer.h"
#include "tool/ChatLine.h"

namespace {

namespace fs = std::filesystem;
using engine::Node;
using engine::NodePtr;

// Two cases may share a row, as the two MainCityScene ones do, but name must be unique: it becomes
// the stem of both the drawn picture and its reference.
struct ListCase {
    const char* row;   // the screens-table row it is built from
    const char* name;  // the picture's name
    std::function<void(engine::Harness&, Node& screen)> show = {};  // what brings the list up
};

// A failed ASSERT_TRUE returns only from this helper, so the test checks HasFatalFailure() after
// show. The half second lets the tap's effect reach the screen before the picture is taken.
void tapPath(engine::Harness& h, const std::string& path) {
    ASSERT_TRUE(h.tap(path)) << path;
    h.run(0.5f);
}

const ListCase kCases[] = {
    {"HeroLayer", "hero_list"},
    {"SoulLayer", "soul_hero_list"},
    {"BuZhenLayer", "matrix_list"},
    {"TrendsLayer", "news_list"},
    {"GameHelpLayer", "help_list", [](engine::Harness& h, Node&) { tapPath(h, "row_2/toggle"); }},
    {"GkMopLayer", "sweep_results", [](engine::Harness& h, Node&) { tapPath(h, "GkMopLayer/btn"); }},
    {"pack", "bag_cells"},
    {"qianghua", "strengthen_cells"},
    {"MainCityScene", "hud_lists",
     [](engine::Harness& h, Node& screen) {
         // The cast yields null both when no such widget is found and when it has another type, so
         // one assert covers both.
         auto* hud = dynamic_cast<HeroInfoLayer*>(engine::ui::findWidget(&screen, "HeroInfoLayer"));
         ASSERT_NE(hud, nullptr);
         hud->enterKingdom(3);
         h.run(0.2f);
     }},
    {"MainCityScene", "hud_ticker",
     [](engine::Harness& h, Node& screen) {
         auto* hud = dynamic_cast<HeroInfoLayer*>(engine::ui::findWidget(&screen, "HeroInfoLayer"));
         ASSERT_NE(hud, nullptr);
         // The chat list is shared data, so it is emptied first and the ticker starts from the
         // lines given here alone.
         gameData.ALL_CHAT_MEG = json::array();
         chat::fileChatList(json::parse(R"([{"type":0,"nickname":"白虎小七","uid":1,"message":"大家好"},
             {"type":3,"message":"求组{3,黄巾之乱,1}副本"}])"), gameData);
         // This entry skips fileChatList and goes in directly; its message is an array of pieces,
         // not one string.
         gameData.ALL_CHAT_MEG.push_back(json::parse(R"({"type":101,"message":[{"str":"你 ","num_1":1},{"str":"对 "},
             {"str":"朱雀","num_1":1,"num_2":3},{"str":"："},{"str":"在吗"}]})"));
         hud->updataMegBox();
         h.run(0.2f);
     }},
};

// Both pictures are brought to one 32-bit format so that compare can read a pixel as a single
// integer. Returns null when loading or converting fails; the caller frees the surface.
SDL_Surface* loadArgb(const fs::path& file) {
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return s;
}

// Pixels that differ, and the first of them.
struct Difference {
    long count = 0;
    int x = -1, y = -1;
};
// Walks b with a's width and height, so the sizes must be equal before the call. The pitch is in
// bytes and may include padding: with a pitch of 16 a row spans 4 pixels, so pixel (1, 2) is at
// index 9.
Difference compare(SDL_Surface* a, SDL_Surface* b) {
    Difference d;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const auto pa = static_cast<const uint32_t*>(a->pixels)[y * (a->pitch / 4) + x];
            const auto pb = static_cast<const uint32_t*>(b->pixels)[y * (b->pitch / 4) + x];
            if (pa == pb) continue;
            // The first hit overwrites the whole struct, count included, with 1; later hits only
            // add to the count. Differences at (5, 0) and (2, 1) give a count of 2 and the point
            // (5, 0).
            if (d.count++ == 0) d = {1, x, y};
        }
    return d;
}

class ListPictures : public StartedClientTest {
protected:
    void SetUp() override { startClient("hg_lists_"); }
    void TearDown() override { stopClient(); }
};

// One client runs through the cases in table order, so data changed by one case is still there for
// the next. A pixel difference lets the loop go on, while a failed ASSERT ends it.
TEST_P(ListPictures, RowsFromLayoutsDrawAsTheHandBuiltRowsDid) {
    // Only the presence of the variable counts: a value of 0 also turns writing on.
    const bool write = std::getenv("HG_WRITE_LIST_PICTURES") != nullptr;
    const fs::path shots = fs::current_path() / "list-pictures";
    fs::create_directories(shots);
    for (const ListCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const ScreenRow* row = findScreen(c.row);
        ASSERT_NE(row, nullptr) << c.row;
        harness_->runScene(engine::Scene::create());
        SharedJson reply;
        if (!row->fixture.empty()) {
            std::string text = fixtures::read(std::string(row->fixture));
            // The placeholder is 6 characters long, and the digits put in its place cannot form a
            // new one, so the loop ends.
            for (size_t at; (at = text.find("{PORT}")) != std::string::npos;)
                text.replace(at, 6, std::to_string(server->port()));
            reply = std::make_shared<json>(json::parse(text));
        }
        NodePtr screen = row->factory(reply);
        ASSERT_NE(screen, nullptr);
        // A scene replaces the empty one, a loose node is added to it, and a node that the factory
        // has already attached stays where it is.
        if (auto scene = std::dynamic_pointer_cast<engine::Scene>(screen))
            harness_->runScene(scene);
        else if (!screen->getParent())
            harness_->scene()->addChild(screen, 10);
        harness_->run(0.6f);
        if (c.show) c.show(*harness_, *screen);
        if (HasFatalFailure()) return;

        const fs::path now = shots / (std::string(c.name) + ".png");
        ASSERT_TRUE(harness_->screenshot(now.string()));
        const fs::path reference = fs::path(fixtures::path("lists")) / (std::string(c.name) + ".png");
        if (write) {
            fs::create_directories(reference.parent_path());
            fs::copy_file(now, reference, fs::copy_options::overwrite_existing);
            continue;
        }
        SDL_Surface* a = loadArgb(now);
        SDL_Surface* b = loadArgb(reference);
        ASSERT_TRUE(a && b) << reference;
        // compare relies on equal sizes, so a mismatch has to stop the test here.
        ASSERT_EQ(a->w, b->w);
        ASSERT_EQ(a->h, b->h);
        const Difference d = compare(a, b);
        EXPECT_EQ(d.count, 0) << "first at (" << d.x << ", " << d.y << "); now drawn: " << now;
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
}

// The reference names carry no device, so a second device would be compared with, or write over,
// the same files.
INSTANTIATE_TEST_SUITE_P(Wide, ListPictures, ::testing::Values(kDevices[0]),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
