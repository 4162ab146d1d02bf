// The list step of the screen kit: which records of a server list become rows and in what
// order, rows built from a row layout (a widget it lacks logged once for the list), and a cell's
// tap that does nothing once its screen is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "engine/base/Log.h"
#include "engine/testing/Harness.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace {

namespace fs = std::filesystem;

std::vector<size_t> places(const std::vector<kit::ListEntry>& rows) {
    std::vector<size_t> out;
    for (const kit::ListEntry& r : rows) out.push_back(r.place);
    return out;
}

TEST(ListRows, KeepsObjectsInOrderUpToTheFirstGap) {
    const kit::Keep ready = [](const json& r) { return jsonInt(r, "ready") == 1; };
    const kit::Before byLevel = [](const json& a, const json& b) { return jsonInt(a, "lv") > jsonInt(b, "lv"); };
    struct Case {
        const char* name;
        const char* list;
        kit::Keep keep;
        kit::Before before;
        std::vector<size_t> places;
    };
    const Case cases[] = {
        {"an array", R"([{"id":1},{"id":2},{"id":3}])", {}, {}, {1, 2, 3}},
        {"keyed from 1, out of order in the text", R"({"2":{"id":2},"1":{"id":1},"3":{"id":3}})", {}, {}, {1, 2, 3}},
        {"keyed with a gap: what follows it is not read", R"({"1":{},"2":{},"4":{}})", {}, {}, {1, 2}},
        {"keyed from 0 or with other keys", R"({"0":{},"1":{},"x":{},"01":{}})", {}, {}, {1}},
        {"entries that are not records keep their places", R"([{"id":1},7,null,"x",{"id":5}])", {}, {}, {1, 5}},
        {"filtered", R"([{"ready":1},{"ready":0},{"ready":"1"},{}])", ready, {}, {1, 3}},
        {"sorted, equals kept in list order", R"([{"lv":1},{"lv":3},{"lv":1},{"lv":"3"}])", {}, byLevel, {2, 4, 1, 3}},
        {"filtered and sorted", R"([{"lv":1,"ready":1},{"lv":2},{"lv":3,"ready":1}])", ready, byLevel, {3, 1}},
        {"not a list", R"("heroes")", {}, {}, {}},
        {"nothing", "null", {}, {}, {}},
        {"empty", "{}", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json list = json::parse(c.list);
        const std::vector<kit::ListEntry> rows = kit::listRows(list, c.keep, c.before);
        EXPECT_EQ(places(rows), c.places);
        for (const kit::ListEntry& r : rows) EXPECT_TRUE(r.record->is_object());
    }
}

class ListKit : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("hg_list_kit_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        std::ofstream(dir_ / "row.json") << R"({"type": "Button", "name": "row", "size": [200, 40],
            "children": [{"type": "Text", "name": "title", "text": "x", "size": [40, 30], "position": [30, 20]}]})";
        engine::ui::LayoutLoader::setResolver([this](const std::string& name) -> std::optional<std::string> {
            if (name == "area/row.json") return (dir_ / "row.json").string();
            return std::nullopt;
        });
        engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
        harness_.runScene(engine::Scene::create());
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::ui::LayoutLoader::setResolver(nullptr);
        engine::ui::LayoutLoader::clearCache();
        fs::remove_all(dir_);
    }
    size_t logged(const std::string& part) const {
        size_t n = 0;
        for (const std::string& l : lines_) n += l.find(part) != std::string::npos;
        return n;
    }

    struct Owner {
        std::vector<size_t> picked;
        bool busy = false;
        bool waiting() const { return busy; }  // as a kit screen with a request out
    };

    engine::Harness harness_{1136, 768};
    fs::path dir_;
    std::vector<std::string> lines_;
};

TEST_F(ListKit, FillsOneRowPerEntryAndLogsAMissingWidgetOnce) {
    const kit::RowKind kind = {"area/row.json", {"title", "badge"}, "entry_"};
    auto list = engine::ui::ListView::create();
    const std::vector<std::string> names = {"a", "b", "c"};
    const size_t built = kit::fillList<std::string>(*list, "Probe", kind, names,
                                                     [](engine::ui::Widget& row, const std::string& name, size_t) {
                                                         auto* t = engine::ui::findWidgetAs<engine::ui::Text>(&row, "title");
                                                         if (t) t->setString(name);
                                                     });
    EXPECT_EQ(built, 3u);
    ASSERT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getItems()[2]->getName(), "entry_3");
    auto* third = engine::ui::findWidgetAs<engine::ui::Text>(list->getItems()[2].get(), "title");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getString(), "c");
    EXPECT_EQ(logged("screen Probe: row layout area/row.json has no widget badge"), 1u);
    EXPECT_EQ(logged("title"), 0u);
}

TEST_F(ListKit, AMissingRowLayoutBuildsNoRowAndSaysSo) {
    const kit::RowKind kind = {"area/gone.json", {}, "entry_"};
    auto list = engine::ui::ListView::create();
    const std::vector<int> entries = {1, 2};
    EXPECT_EQ(kit::fillList<int>(*list, "Probe", kind, entries, [](engine::ui::Widget&, const int&, size_t) {}), 0u);
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(logged("screen Probe: no row layout area/gone.json"), 1u);
}

TEST_F(ListKit, ACellTapReachesItsScreenOnlyWhileItLives) {
    const kit::RowKind kind = {"area/row.json", {}, "entry_"};
    auto owner = std::make_shared<Owner>();
    auto row = kit::loadRow("Probe", kind, 1);
    ASSERT_NE(row, nullptr);
    kit::onCell<Owner>(*row, "", owner, [](Owner& me) { me.picked.push_back(1); }, kit::Quiet);
    kit::onCell<Owner>(*row, "title", owner, [](Owner& me) { me.picked.push_back(2); }, kit::Latch);
    kit::onCell<Owner>(*row, "no_such_cell", owner, [](Owner& me) { me.picked.push_back(3); }, kit::Quiet);
    row->setPosition(300, 300);
    harness_.scene()->addChild(row);
    harness_.step(1.0f / 60);
    harness_.tap(row.get());
    EXPECT_EQ(owner->picked, std::vector<size_t>{1});
    // The latched cell: taken while nothing is out, not while a request is.
    auto* title = engine::ui::findWidget(row.get(), "title");
    static_cast<engine::ui::Widget*>(title)->setTouchEnabled(true);
    owner->busy = true;
    harness_.tap(title);
    EXPECT_EQ(owner->picked, std::vector<size_t>{1});
    owner->busy = false;
    harness_.tap(title);
    EXPECT_EQ(owner->picked, (std::vector<size_t>{1, 2}));
    std::weak_ptr<Owner> gone = owner;
    owner.reset();
    harness_.tap(row.get());
    EXPECT_TRUE(gone.expired());
}

}  // namespace
