// The rows of the table of screens for sign-in, server choice, role creation and the opening story.
#include "ui/screens/AreaScreens.h"

#include "base/Modules.h"
#include "splash/LogInDialog.h"
#include "splash/LogInScene.h"
#include "splash/MainLoginLayer.h"
#include "splash/RegisterDialog.h"
#include "splash/SdkLogInDialog.h"
#include "splash/SelcetServerDialog.h"
#include "splash/SelectHeroScene.h"
#include "splash/SplashScene.h"
#include "splash/StoryScene.h"
#include "splash/TryPlayDialog.h"

namespace screenRows {

using engine::NodePtr;

namespace {

// Shared by the three rows that need a server list: the second LogInScene row, MainLoginLayer and
// SelcetServerDialog. Changing the path or the data behind it affects all three. The page and
// server names that SelcetServerDialog expects, page_0 to page_2 and server_1 to server_10, have
// to keep matching it.
constexpr const char* kServers = "signin/servers_23.json";

}  // namespace

// Returns descriptions, not live screens: no node exists until a row's factory is called, and each
// factory captures nothing, so a row can outlive this call. The widgets field holds the address of
// the class's own kWidgets list, so a change to that list reaches the row without an edit here.
// Factories that name their argument reply move the pointer on to create as it came; the others
// ignore it and open their screen without data.
std::vector<ScreenRow> splash() {
    namespace M = ModuleName;
    // Designated initializers must follow the order in which ScreenRow declares its fields, so a
    // field added to a row goes in its proper place (layouts before widgets, factory before
    // fixture) or the row does not compile. Fields left out take their defaults. The two
    // LogInScene rows run the same factory and differ in their input: without a fixture the row
    // expects LogInDialog, with kServers it expects MainLoginLayer. A row's name therefore has to
    // tell such variants apart.
    return {
        // Not check_text: the update check's reply may take it down within the frame.
        {.name = "SplashScene",
         .module = M::SplashScene,
         .built = {"splash_layer", "login_bg"},
         .factory = [](SharedJson) -> NodePtr { return SplashScene::create(); }},
        {.name = "LogInScene",
         .module = M::LogInScene,
         .layouts = {LogInScene::kFiles.layout},
         .widgets = &LogInScene::kWidgets,
         .built = {"LogInDialog"},
         .factory = [](SharedJson reply) -> NodePtr { return LogInScene::create(std::move(reply)); }},
        {.name = "LogInScene with a sign-in reply",
         .layouts = {LogInScene::kFiles.layout},
         .widgets = &LogInScene::kWidgets,
         .built = {"MainLoginLayer"},
         .factory = [](SharedJson reply) -> NodePtr { return LogInScene::create(std::move(reply)); },
         .fixture = kServers},
        {.name = "LogInDialog",
         .layouts = {LogInDialog::kFiles.layout},
         .widgets = &LogInDialog::kWidgets,
         .factory = [](SharedJson) -> NodePtr { return LogInDialog::create(); }},
        // The SDK editions' login form (the default edition's build: the SDK's sign-in opens nothing).
        {.name = "SdkLogInDialog",
         .layouts = {SdkLogInDialog::kFiles.layout},
         .widgets = &SdkLogInDialog::kWidgets,
         .factory = [](SharedJson) -> NodePtr { return SdkLogInDialog::create(); }},
        {.name = "RegisterDialog",
         .layouts = {RegisterDialog::kFiles.layout},
         .widgets = &RegisterDialog::kWidgets,
         .factory = [](SharedJson) -> NodePtr { return RegisterDialog::create(); }},
        {.name = "TryPlayDialog",
         .layouts = {TryPlayDialog::kFiles.layout},
         .widgets = &TryPlayDialog::kWidgets,
         .factory = [](SharedJson) -> NodePtr { return TryPlayDialog::create(); }},
        {.name = "MainLoginLayer",
         .layouts = {MainLoginLayer::kFiles.layout},
         .widgets = &MainLoginLayer::kWidgets,
         .factory = [](SharedJson reply) -> NodePtr { return MainLoginLayer::create(std::move(reply)); },
         .fixture = kServers},
        // Page 1 of 3: servers 1 to 10.
        {.name = "SelcetServerDialog",
         .layouts = {SelcetServerDialog::kFiles.layout, SelcetServerDialog::kPageEntry,
                     SelcetServerDialog::kServerButton},
         .widgets = &SelcetServerDialog::kWidgets,
         .built = {"page_0", "page_1", "page_2", "server_1", "server_2", "server_3", "server_4", "server_5", "server_6",
                   "server_7", "server_8", "server_9", "server_10"},
         .factory = [](SharedJson reply) -> NodePtr { return SelcetServerDialog::create(std::move(reply)); },
         .fixture = kServers},
        // Role creation and the opening story: the figure drops in for 0.3 s; the story's first line.
        {.name = "SelectHeroScene",
         .layouts = {SelectHeroScene::kFiles.layout},
         .widgets = &SelectHeroScene::kWidgets,
         .factory = [](SharedJson) -> NodePtr { return SelectHeroScene::create(); }},
        {.name = "StoryScene",
         .layouts = {StoryScene::kFiles.layout},
         .widgets = &StoryScene::kWidgets,
         .factory = [](SharedJson) -> NodePtr { return StoryScene::create(); }},

    };
}

}  // namespace screenRows
