// Every row of the table of screens at 16:9 and 4:3: no named control of it lies outside the
// device's visible area or under another control drawn above it. The pictures are kept in the
// build folder (visible_area/) for people to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/ScreenTable.h"
#include "common/FixtureReplies.h"
#include "screens/RowFixture.h"
#include "common/StartedClient.h"
#include "engine/director/Director.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"

namespace {

namespace fs = std::filesystem;
using engine::Node;
using engine::NodePtr;
using engine::Rect;

const fs::path kLayoutDir = fs::path(HG_SOURCE_DIR) / "res" / "layout";

// What a player taps: a widget that takes touch, other than a panel (a panel that takes touch
// is a blocker or a list, not a control).
bool isControl(const Node& n) {
    auto* w = dynamic_cast<const engine::ui::Widget*>(&n);
    if (!w || !w->isTouchEnabled() || !w->isEnabled()) return false;
    return !dynamic_cast<const engine::ui::Layout*>(&n);
}

// Shown, and not scrolled (even partly) out of the list that holds it: the list shows the rest.
bool shown(const Node& n) {
    for (const Node* p = &n; p; p = p->getParent())
        if (!p->isVisible()) return false;
    const Rect box = n.getWorldBoundingBox();
    if (box.size.width <= 0 || box.size.height <= 0) return false;
    for (const Node* p = n.getParent(); p; p = p->getParent())
        if (dynamic_cast<const engine::ui::ScrollView*>(p)) {
            const Rect view = p->getWorldBoundingBox();
            return box.minX() >= view.minX() - 1 && box.maxX() <= view.maxX() + 1 && box.minY() >= view.minY() - 1 &&
                   box.maxY() <= view.maxY() + 1;
        }
    return true;
}

bool contains(const Node& outer, const Node& inner) {
    for (const Node* p = &inner; p; p = p->getParent())
        if (p == &outer) return true;
    return false;
}

// Every shown control below `root`, in drawing order.
void controlsIn(Node& root, std::vector<Node*>& out) {
    if (!root.isVisible()) return;
    if (isControl(root) && shown(root)) out.push_back(&root);
    for (const NodePtr& c : root.getChildren()) controlsIn(*c, out);
}

std::string describe(const Rect& r) {
    std::ostringstream out;
    out << "[" << r.minX() << ", " << r.minY() << " .. " << r.maxX() << ", " << r.maxY() << "]";
    return out.str();
}

// One line per named control of `screen` that lies (partly) outside `visible` or under another
// control of `scene` drawn after it; a control inside the one over it (a button on a panel
// button) is part of it.
std::vector<std::string> misplacedControls(Node& screen, Node& scene, const std::vector<std::string>& names,
                                           const Rect& visible) {
    constexpr float kSlack = 1;  // rounding of positions and scales
    std::vector<Node*> drawn;
    controlsIn(scene, drawn);
    std::vector<std::string> found;
    for (const std::string& name : names) {
        Node* n = engine::ui::findWidget(&screen, name);
        if (!n || !isControl(*n) || !shown(*n)) continue;
        const Rect box = n->getWorldBoundingBox();
        if (box.minX() < visible.minX() - kSlack || box.minY() < visible.minY() - kSlack ||
            box.maxX() > visible.maxX() + kSlack || box.maxY() > visible.maxY() + kSlack)
            found.push_back(name + " at " + describe(box) + " is cut by the visible area " + describe(visible));
        auto at = std::find(drawn.begin(), drawn.end(), n);
        for (auto it = at == drawn.end() ? at : at + 1; it != drawn.end(); ++it) {
            Node* over = *it;
            if (contains(*n, *over) || contains(*over, *n)) continue;
            const Rect o = over->getWorldBoundingBox();
            const float w = std::min(box.maxX(), o.maxX()) - std::max(box.minX(), o.minX());
            const float h = std::min(box.maxY(), o.maxY()) - std::max(box.minY(), o.minY());
            if (w > 2 * kSlack && h > 2 * kSlack)
                found.push_back(name + " at " + describe(box) + " lies under " +
                                (over->getName().empty() ? std::string(over->typeName()) : over->getName()) + " at " +
                                describe(o));
        }
    }
    return found;
}

class VisibleArea : public StartedClientTest {
protected:
    void SetUp() override {
        startClient("hg_visible_");
        if (HasFatalFailure()) return;
        engine::ui::LayoutLoader::setResolver([this](const std::string& name) -> std::optional<std::string> {
            if (auto it = replaced_.find(name); it != replaced_.end()) return it->second.string();
            for (const fs::path& p : {kLayoutDir / name, kLayoutDir.parent_path() / name})
                if (std::error_code ec; fs::is_regular_file(p, ec)) return p.string();
            return std::nullopt;
        });
    }
    void TearDown() override {
        engine::ui::LayoutLoader::setResolver(nullptr);
        stopClient();
    }

    Rect visible() const {
        engine::Director& d = engine::Director::instance();
        return Rect(d.getVisibleOrigin().x, d.getVisibleOrigin().y, d.getVisibleSize().width, d.getVisibleSize().height);
    }

    // Builds the row on stage and lets it settle (screens that slide in take up to half a second);
    // what the check finds, or nullopt when it built nothing.
    std::optional<std::vector<std::string>> check(const ScreenRow& row, const fs::path& picture) {
        harness_->runScene(engine::Scene::create());
        NodePtr node = row.factory ? row.factory(fixtureReply(row, server->port())) : nullptr;
        if (!node) return std::nullopt;
        if (auto scene = std::dynamic_pointer_cast<engine::Scene>(node))
            harness_->runScene(scene);
        else if (!node->getParent())
            harness_->scene()->addChild(node, 10);
        for (int frame = 0; frame < 30; ++frame) harness_->step(1.0f / 60);
        if (!node->isRunning()) return std::nullopt;
        std::vector<std::string> names = row.widgets ? *row.widgets : std::vector<std::string>{};
        names.insert(names.end(), row.built.begin(), row.built.end());
        if (!picture.empty()) harness_->screenshot(picture.string());
        return misplacedControls(*node, *harness_->scene(), names, visible());
    }

    std::map<std::string, fs::path> replaced_;  // layout name -> the file read in its place
};

TEST_P(VisibleArea, NoNamedControlIsCutOrCovered) {
    const fs::path shots = fs::current_path() / "visible_area";
    fs::create_directories(shots);
    for (const ScreenRow& row : screenTable()) {
        std::string file = std::string(row.name) + "_" + GetParam().name + ".png";
        std::replace_if(file.begin(), file.end(), [](char c) { return c == ' ' || c == ':'; }, '_');
        const auto found = check(row, shots / file);
        if (!found) continue;  // the screens test says why it did not build
        EXPECT_EQ(*found, std::vector<std::string>{}) << row.name << " at " << GetParam().name;
    }
}

// Moves the first widget named `name` of a layout tree to `to`; false when there is none.
bool moveNode(json& node, const std::string& name, const json& to) {
    if (!node.is_object()) return false;
    if (node.value("name", "") == name) {
        node["position"] = to;
        node.erase("pin");
        return true;
    }
    if (node.contains("children") && node["children"].is_array())
        for (json& c : node["children"])
            if (moveNode(c, name, to)) return true;
    return false;
}

// The check sees a control put off-screen, or onto another one, on purpose.
TEST_P(VisibleArea, SeesAControlMovedOffScreenOrOntoAnother) {
    const ScreenRow* row = findScreen("LogInDialog");
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->layouts.empty());
    const std::string layout = row->layouts.front();
    struct Case {
        const char* what;
        json to;
        const char* says;
    } cases[] = {
        {"past the right edge", json::array({1100, 190}), "is cut by the visible area"},
        {"below the bottom edge", json::array({568, 10}), "is cut by the visible area"},
        {"onto the guest button", json::array({648, 270}), "lies under"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json tree = json::parse(fixtures::readFile(kLayoutDir / layout).value_or("null"));
        ASSERT_TRUE(moveNode(tree, "login_btn", c.to));
        const fs::path copy = dir_ / ("moved_" + std::to_string(&c - cases) + ".json");
        std::ofstream(copy) << tree.dump();
        replaced_ = {{layout, copy}};
        const auto found = check(*row, {});
        ASSERT_TRUE(found.has_value());
        const bool seen = std::any_of(found->begin(), found->end(), [&](const std::string& line) {
            return line.find(c.says) != std::string::npos;
        });
        EXPECT_TRUE(seen) << ::testing::PrintToString(*found);
    }
    replaced_.clear();
}

INSTANTIATE_TEST_SUITE_P(Devices, VisibleArea, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
