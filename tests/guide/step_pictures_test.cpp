// Pictures of the step layers for people, at 16:9 and 4:3, left in the build folder: the tap
// step on the result screen's button, the mirrored hand over a HUD button, the line-up drag,
// a dialogue, the go-to pop-up and the bar step. A picture only shows what the tree holds, so
// each case checks that its layer stands before the shot.
#include <filesystem>

#include "StepLayerFixture.h"

namespace {

struct Device {
    const char* name;
    int width, height;
};
const Device kDevices[] = {{"16x9", 1366, 768}, {"4x3", 1024, 768}};

class StepPictures : public StepLayerFixture, public ::testing::WithParamInterface<Device> {};

TEST_P(StepPictures, EachKindOnScreen) {
    harness.reset();
    harness = std::make_unique<engine::Harness>(GetParam().width, GetParam().height);
    harness->runScene(engine::Scene::create());
    fitScreen();
    gameData.IS_XBUT = false;
    const std::filesystem::path shots = std::filesystem::current_path() / "guide_steps";
    std::filesystem::create_directories(shots);
    const struct {
        const char* name;
        json step;
        int win;
        const char* layer;
    } cases[] = {
        {"tap", {{"type", "CLICK"}, {"place", {753, 258}}, {"size", {150, 60}}, {"mark", 1}}, WinID::CombatFinish,
         "ClickGuideLayer"},
        {"tap_mirrored",
         {{"type", "CLICK"}, {"place", {910, 48}}, {"size", {80, 80}}, {"adapter", {-1, 1}}, {"mark", 1}},
         WinID::MainCity, "ClickGuideLayer"},
        {"drag", {{"type", "DRAG"}, {"place", {{294, 558}, {575, 446}}}, {"size", {100, 100}}, {"mark", 1}},
         WinID::HeroLineup, "DragGuideLayer"},
        {"dialogue",
         {{"type", "DIALOGUE"},
          {"CharID", json::array({json::array({1, "主公醒了？方才一战，敌军已退，但此地仍不太平。"})})}},
         WinID::GKMap, "DialoguedGuideLayer"},
        {"goto",
         {{"type", "GOTO"}, {"image", "gotoItem_treasure_chest.png"}, {"name", 1}, {"To", {{"to", "fu_13"}}}},
         WinID::GKMap, "GoToGuideDialog"},
        {"bar", {{"type", "ShowBut"}}, WinID::MainCity, "ShowButGuideDialog"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g().WinINN.clear();
        put(c.step, c.win);
        harness->run(0.6f, 0.03f);
        ASSERT_NE(harness->find(c.layer), nullptr);
        EXPECT_TRUE(harness->screenshot((shots / (std::string(c.name) + "_" + GetParam().name + ".png")).string()));
        g().skipGuide();
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, StepPictures, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
