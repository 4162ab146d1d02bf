// Every screen of the client in one table, each built on the harness at 16:9 and 4:3 after stage 1
// of the start-up, with the stand-in server behind every endpoint: it builds, its widgets are
// there, and the centre of each lies in the device's visible area after fill and crop. A second
// test fails when a layout under res/layout/ belongs to no row, so a new screen joins the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GameInit.h"
#include "StandinServer.h"
#include "base/Global.h"
#include "base/Modules.h"
#include "base/PATH.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "common/TestNames.h"
#include "dialog/BuyPrompt.h"
#include "dialog/CommonDialog.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/DialogServices.h"
#include "dialog/DropHintLayer.h"
#include "dialog/HintDialog.h"
#include "dialog/HttpWaitDialog.h"
#include "dialog/KillMessageDialog.h"
#include "engine/director/Director.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "tool/NativeSide.h"
#include "engine/testing/Harness.h"
#include "engine/ui/LayoutLoader.h"
#include "menu/MainCityScene.h"
#include "splash/CreateRoleStandIn.h"
#include "splash/LogInDialog.h"
#include "splash/LogInScene.h"
#include "splash/LogInSceneStandIn.h"
#include "splash/MainLoginLayer.h"
#include "splash/RegisterDialog.h"
#include "splash/SdkData.h"
#include "splash/SelcetServerDialog.h"
#include "splash/ServerRecord.h"
#include "splash/SplashScene.h"
#include "splash/TryPlayDialog.h"

namespace {

namespace fs = std::filesystem;
using engine::Node;
using engine::NodePtr;

const fs::path kLayoutDir = fs::path(HG_SOURCE_DIR) / "res" / "layout";

std::string readFixture(const std::string& rel) {
    std::ifstream in(fs::path(HG_SOURCE_DIR) / "tests" / "fixtures" / rel);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The fixture replies the rows build with.
struct Replies {
    int port = 0;
    // The 23-server sign-in reply, its "{PORT}" marks on the stand-in; a fresh copy per call,
    // since the screens write the player's choice into it.
    SharedJson servers() const {
        std::string text = readFixture("signin/servers_23.json");
        const std::string mark = "{PORT}";
        for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), std::to_string(port));
        return std::make_shared<json>(json::parse(text));
    }
    json playerRecord() const { return json::parse(readFixture("world/member/index.json")); }
};

// Nodes a screen holds by member rather than by name.
using Held = std::vector<std::pair<std::string, Node*>>;

// A widget that a device crops away for a reason already reported; the test fails once it shows,
// so that the entry goes.
struct Known {
    const char* device;
    const char* widget;
};

struct Screen {
    const char* name;  // class, and the form where a class has several
    // A scene is run; any other node goes on the running host scene, unless it placed itself.
    std::function<NodePtr(const Replies&)> build;
    std::vector<std::string> layouts;  // under res/layout/; empty for a screen built in code
    std::vector<std::string> widgets;
    std::function<Held(Node&)> held = nullptr;
    std::vector<Known> known = {};
    float settle = 1.0f / 60;  // clock time before the check, for screens that slide in
};

template <class T>
std::function<Held(Node&)> holds(std::function<Held(T&)> f) {
    return [f](Node& n) {
        auto* t = dynamic_cast<T*>(&n);
        return t ? f(*t) : Held{{"<parts: the screen is of another class>", nullptr}};
    };
}

Held hintParts(HintDialog& h) { return {{"bg", h.bg.get()}, {"label", h.label.get()}, {"picture", h.picture.get()}}; }

// Only the parts a form sets: HintDialog leaves the others null.
std::function<Held(Node&)> hintHolds(std::vector<std::string> parts) {
    return holds<HintDialog>([parts](HintDialog& h) {
        Held out;
        for (auto& [name, node] : hintParts(h))
            if (std::find(parts.begin(), parts.end(), name) != parts.end()) out.emplace_back(name, node);
        return out;
    });
}

const std::vector<Screen>& screens() {
    static const std::vector<Screen> table = {
        // --- src/splash ---
        // Not check_text: the update check's reply may take it down within the frame.
        {"SplashScene", [](const Replies&) { return SplashScene::create(); }, {}, {"splash_layer", "login_bg"}},
        {"LogInSceneStandIn", [](const Replies&) { return LogInSceneStandIn::create(); },
         {"splash/LogInSceneStandIn.json"}, {"login_root", "login_bg", "login_title"}},
        {"LogInScene", [](const Replies&) { return LogInScene::create(); }, {"login/login_scene.json"},
         {"login_bg", "login_logo", "version", "LogInDialog"}},
        {"LogInScene with a sign-in reply", [](const Replies& r) { return LogInScene::create(r.servers()); },
         {"login/login_scene.json"}, {"login_bg", "login_logo", "version", "MainLoginLayer"}},
        {"LogInDialog", [](const Replies&) { return LogInDialog::create(); }, {"login/login_form.json"},
         {"input_box", "account_lbl", "account", "password_lbl", "password", "register_btn", "guest_btn", "login_btn"}},
        {"RegisterDialog", [](const Replies&) { return RegisterDialog::create(); }, {"login/register_form.json"},
         {"input_box", "close_btn", "account_lbl", "account", "password_lbl", "password", "mobile_lbl", "mobile",
          "register_btn"}},
        {"TryPlayDialog", [](const Replies&) { return TryPlayDialog::create(); }, {"login/try_play.json"},
         {"tishi_bg", "close_btn", "tip_text", "try_btn"}},
        {"MainLoginLayer", [](const Replies& r) { return MainLoginLayer::create(r.servers()); },
         {"login/main_login.json"},
         {"login_bg", "server_btn", "area_lbl", "name_lbl", "state_lbl", "select_lbl", "enter_btn", "enter_lbl"}},
        // Page 1 of 3: servers 1 to 10.
        {"SelcetServerDialog", [](const Replies& r) { return SelcetServerDialog::create(r.servers()); },
         {"login/select_server.json", "login/page_entry.json", "login/server_button.json"},
         {"back_btn", "top_bar", "current_lbl", "current_name", "current_state", "left_column", "all_server_lbl",
          "page_list", "page_0", "page_1", "page_2", "server_panel", "page_title", "server_grid", "server_1",
          "server_2", "server_3", "server_4", "server_5", "server_6", "server_7", "server_8", "server_9", "server_10"}},
        {"CreateRoleStandIn", [](const Replies&) { return CreateRoleStandIn::create(); }, {}, {"no_role"}},

        // --- src/menu ---
        // As the player record leaves the session on entering the first server of the list.
        {"MainCityScene",
         [](const Replies& r) {
             json record = r.playerRecord();
             gameData.NAME = jsonStr(record, "nickname");
             gameData.HERO_INFO = std::make_shared<json>(record);
             gameData.LOCATION = {0, static_cast<int>(jsonInt(record, "missionlevel")),
                                  static_cast<int>(jsonInt(record, "missionstage"))};
             SharedJson servers = r.servers();
             if (const json* chosen = ServerRecord::chosen(*servers)) {
                 gameData.ServerID = jsonStr(*chosen, "id");
                 gameData.ServerName = jsonStr(*chosen, "name");
             }
             return MainCityScene::create();
         },
         {},
         {"background", "hud", "hud_name", "hud_level", "hud_server", "hud_location"}},

        // --- src/dialog ---
        {"HintDialog::create", [](const Replies&) { return HintDialog::create("hint text"); }, {}, {},
         hintHolds({"bg", "label"})},
        // A refusal about missing diamonds: the buy prompt over the running scene in place of the toast.
        {"HintDialog::create buy prompt",
         [](const Replies&) -> NodePtr {
             auto hint = HintDialog::create(STRING.text(buyPromptRules().front().textKey));
             if (!hint || !hint->isBuyPrompt) return nullptr;
             for (const auto& c : engine::Director::instance().getRunningScene()->getChildren())
                 if (std::dynamic_pointer_cast<ConfirmDialog>(c)) return c;
             return nullptr;
         },
         {},
         {"confirm_bg", "content", "menu", "close_btn", "close_btn_label", "right_btn", "right_btn_label"}},
        {"HintDialog::createWithPic", [](const Replies&) { return HintDialog::createWithPic("strengthen_success.png"); },
         {}, {}, hintHolds({"bg", "picture"})},
        {"HintDialog::createWithNode",
         [](const Replies&) { return HintDialog::createWithNode(dialogkit::label("node", 25)); }, {}, {},
         hintHolds({"bg", "picture"})},
        {"HintDialog::createWithLevy", [](const Replies&) { return HintDialog::createWithLevy(1, 23800, 12); }, {},
         {"kind", "amount", "percent"}, hintHolds({"bg", "label"})},
        // Slides in from the right edge for 0.2 s.
        {"HintDialog::createWithTreasureMap",
         [](const Replies&) { return HintDialog::createWithTreasureMap("treasure_map_1"); }, {}, {},
         hintHolds({"picture"}), {}, 0.25f},
        {"HintDialog::createWithTask", [](const Replies&) { return HintDialog::createWithTask("item_gold.png", 5); },
         {}, {}, hintHolds({"bg", "label", "picture"})},
        {"ConfirmDialog",
         [](const Replies&) {
             auto d = ConfirmDialog::create(std::string("confirm text"));
             d->setFunc("ok", "screens_test_confirm");
             return d;
         },
         {},
         {"confirm_bg", "content", "menu", "close_btn", "close_btn_label", "right_btn", "right_btn_label"},
         holds<ConfirmDialog>([](ConfirmDialog& d) { return Held{{"blocker", d.blocker.get()}}; })},
        {"CommonDialog with two buttons",
         [](const Replies&) {
             auto d = CommonDialog::create("common text");
             d->setLeftBtn("left", [] {});
             d->setRightBtn("right", [] {});
             return d;
         },
         {},
         {"bg", "text", "left_btn", "left_btn_label", "right_btn", "right_btn_label"},
         holds<CommonDialog>([](CommonDialog& d) { return Held{{"blocker", d.blocker.get()}}; })},
        {"CommonDialog with one button",
         [](const Replies&) {
             auto d = CommonDialog::create("common text");
             d->setCentreBtn("ok", [] {});
             return d;
         },
         {},
         {"bg", "text", "centre_btn", "centre_btn_label"}},
        // Hidden for its first 0.3 s; its box is checked all the same.
        {"HttpWaitDialog", [](const Replies&) { return HttpWaitDialog::create(); }, {}, {"loading"}},
        {"DropHintLayer",
         [](const Replies&) {
             return DropHintLayer::create({{"gold.png", "x20"}, {"silver.png", "x23800"}, {"act.png", "x5"}});
         },
         {},
         {"panel", "icon_1", "value_1", "icon_2", "value_2", "icon_3", "value_3"}},
        {"KillMessageDialog", [](const Replies&) { return KillMessageDialog::create(); }, {}, {},
         holds<KillMessageDialog>([](KillMessageDialog& d) { return Held{{"veil", d.veil()}}; })},
    };
    return table;
}

struct Device {
    const char* name;
    int width, height;
};
const Device kDevices[] = {{"16x9", 1366, 768}, {"4x3", 1024, 768}};
void PrintTo(const Device& d, std::ostream* os) { *os << d.name << " (" << d.width << "x" << d.height << ")"; }

std::string describe(const engine::Rect& r) {
    std::ostringstream out;
    out << "[" << r.minX() << ", " << r.minY() << " .. " << r.maxX() << ", " << r.maxY() << "]";
    return out.str();
}

// A fresh process after stage 1 of the start-up, every endpoint on the stand-in server.
class Screens : public ::testing::TestWithParam<Device> {
protected:
    void SetUp() override {
        savedConfig_ = APP_DATA;
        dir_ = fs::temp_directory_path() / ("hg_screens_" + std::to_string(::getpid()) + "_" + currentTestFileName());
        fs::remove_all(dir_);
        fs::create_directories(dir_);

        Global::reset();
        PATH::forgetLoaded();
        Global::credentials = std::make_shared<engine::MemoryCredentialStore>();
        engine::setNativeSide(std::make_shared<engine::RecordingNativeSide>());
        engine::FileUtils::instance().reset();
        engine::FileUtils::instance().setWritablePath(dir_);
        engine::KeyValueStore::resetShared();
        gameData = GameData{};
        sdkData = SdkData{};

        standin::Options options;
        options.fixtures = fs::path(HG_SOURCE_DIR) / "tests" / "fixtures" / "world";
        server_ = std::make_unique<standin::Server>(options);
        ASSERT_TRUE(server_->start());
        ASSERT_TRUE(applyEndpointOverride(server_->baseUrl()));
        replies_.port = server_->port();

        harness_ = std::make_unique<engine::Harness>(GetParam().width, GetParam().height);
        registerClientModules();
        ASSERT_TRUE(PATH::LoadingModule(ModuleName::GameInit) && game_login_pre_init());

        // Records the layouts each screen reads, resolved as the default lookup does.
        engine::ui::LayoutLoader::setResolver([this](const std::string& name) -> std::optional<std::string> {
            for (const fs::path& p : {kLayoutDir / name, kLayoutDir.parent_path() / name}) {
                std::error_code ec;
                if (!fs::is_regular_file(p, ec)) continue;
                loaded_.push_back(p.lexically_relative(kLayoutDir).generic_string());
                return p.string();
            }
            return std::nullopt;
        });
    }

    void TearDown() override {
        engine::ui::LayoutLoader::setResolver(nullptr);
        dialogServices() = DialogServices{};
        harness_.reset();
        // The client goes first: the server's stop waits for kept-alive connections.
        Global::reset();
        PATH::forgetLoaded();
        if (server_) server_->stop();
        engine::setNativeSide(nullptr);
        engine::KeyValueStore::resetShared();
        engine::FileUtils::instance().reset();
        clearEndpointOverride();
        gameData = GameData{};
        sdkData = SdkData{};
        APP_DATA = savedConfig_;
        STRING.loadFile(std::string(HG_SOURCE_DIR) + "/res/text/zh-cn.json");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Builds the row on stage and steps one frame; null (with a failure) when it did not build.
    Node* show(const Screen& s) {
        harness_->runScene(engine::Scene::create());
        loaded_.clear();
        NodePtr node = s.build(replies_);
        if (!node) {
            ADD_FAILURE() << s.name << ": built nothing";
            return nullptr;
        }
        if (auto scene = std::dynamic_pointer_cast<engine::Scene>(node))
            harness_->runScene(scene);
        else if (!node->getParent())
            harness_->scene()->addChild(node, LogInScene::kFormZ);
        harness_->step(s.settle);
        EXPECT_TRUE(node->isRunning()) << s.name << " is not on stage at " << GetParam().name;
        return node.get();
    }

    std::unique_ptr<engine::Harness> harness_;
    std::unique_ptr<standin::Server> server_;
    Replies replies_;
    std::vector<std::string> loaded_;

private:
    AppData savedConfig_;
    fs::path dir_;
};

TEST_P(Screens, EachBuildsWithItsWidgetsInTheVisibleArea) {
    const Device& device = GetParam();
    engine::Director& director = engine::Director::instance();
    for (const Screen& s : screens()) {
        SCOPED_TRACE(std::string(s.name) + " at " + device.name);
        Node* node = show(s);
        if (!node) continue;
        const engine::Rect visible(director.getVisibleOrigin().x, director.getVisibleOrigin().y,
                                   director.getVisibleSize().width, director.getVisibleSize().height);

        for (const std::string& layout : s.layouts)
            EXPECT_NE(std::find(loaded_.begin(), loaded_.end(), layout), loaded_.end())
                << s.name << " did not load " << layout;
        EXPECT_EQ(engine::ui::missingWidgets(node, s.widgets), std::vector<std::string>{}) << s.name;

        Held parts;
        for (const std::string& w : s.widgets)
            if (Node* n = engine::ui::findWidget(node, w)) parts.emplace_back(w, n);
        if (s.held) {
            for (auto& [name, n] : s.held(*node)) {
                EXPECT_NE(n, nullptr) << s.name << " holds no " << name;
                if (n) parts.emplace_back(name, n);
            }
        }
        for (auto& [name, n] : parts) {
            const engine::Rect box = n->getWorldBoundingBox();
            // Most of a widget in view: its centre is.
            const bool shown = visible.containsPoint({box.midX(), box.midY()});
            const bool known = std::any_of(s.known.begin(), s.known.end(), [&](const Known& k) {
                return device.name == std::string(k.device) && name == k.widget;
            });
            if (known)
                EXPECT_FALSE(shown) << s.name << ": " << name << " is in view at " << device.name
                                    << " now; drop its known: entry";
            else
                EXPECT_TRUE(shown) << s.name << ": " << name << " at " << describe(box) << " lies outside the "
                                   << device.name << " visible area " << describe(visible);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, Screens, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

// A layout no row names is a screen missing from the table (res/layout/test/ holds the loader's
// own samples).
TEST(ScreensTable, NamesEveryLayout) {
    std::set<std::string> named;
    for (const Screen& s : screens()) named.insert(s.layouts.begin(), s.layouts.end());
    std::vector<std::string> missing;
    for (const auto& entry : fs::recursive_directory_iterator(kLayoutDir)) {
        if (!entry.is_regular_file()) continue;
        const std::string rel = entry.path().lexically_relative(kLayoutDir).generic_string();
        if (rel.rfind("test/", 0) == 0) continue;
        if (!named.count(rel)) missing.push_back(rel);
    }
    std::sort(missing.begin(), missing.end());
    EXPECT_EQ(missing, std::vector<std::string>{}) << "layouts without a row in the table of screens";
    for (const std::string& layout : named)
        EXPECT_TRUE(fs::is_regular_file(kLayoutDir / layout)) << "a row names " << layout << ", which is not there";
}

}  // namespace
