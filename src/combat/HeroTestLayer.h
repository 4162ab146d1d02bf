// A developer viewer of the hero skeleton models: one model in the centre, stepped through the
// model list, its colour variants and its attack, skill and hit actions. Nothing in the game
// opens it; the table of screens does.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "tool/DragonNode.h"

class HeroTestLayer : public kit::Screen<HeroTestLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "devview/hero_test.json", .sheet = "splash/splashImgs"};
    static inline const std::vector<std::string> kWidgets = {"login_bg",   "prev_btn",   "next_btn",
                                                              "colour_btn", "attack_btn", "skill_btn", "hit_btn"};
    static constexpr int kColours = 6;
    static constexpr std::array<int, 38> kModels = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                                    14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27,
                                                    28, 31, 32, 35, 37, 38, 40, 42, 48, 51, 60, 61};
    const char* typeName() const override { return "HeroTestLayer"; }

    int model() const { return kModels[index_]; }
    int colour() const { return colour_; }
    engine::DragonNode* figure() const { return figure_.get(); }

private:
    friend class kit::Screen<HeroTestLayer>;
    void init();
    void step(int by);
    void rebuild();
    void play(int action);

    size_t index_ = 0;
    int colour_ = 0;
    std::shared_ptr<engine::DragonNode> figure_;
};

// Loads the sign-in background's sheet that both viewers show.
void loadDevViewSheet();
