// SelectHeroScene: role creation. The player picks a gender and a name (typed, or drawn from the
// name lists) and creates the role; the new player record sets up the role on this device and
// the opening story follows.
#pragma once

#include <string>
#include <vector>

#include "base/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"

class SelectHeroScene : public kit::Screen<SelectHeroScene, engine::Scene> {
public:
    static constexpr kit::Files kFiles{.layout = "role/select_hero.json"};
    static inline const std::vector<std::string> kWidgets = {
        "male_bg",   "female_bg",  "role_left_top", "hero_light", "hero_bottom", "male_hero",
        "male_eyes", "female_hero", "female_eyes",  "male_btn",   "male_light",  "female_btn",
        "female_light", "name_bg", "EditName",      "dice_btn",   "create_bg",   "create_btn"};
    static constexpr float kDropFromY = 800, kDropToY = 400, kDropTime = 0.3f;
    static constexpr float kEyesShut = 3, kEyesOpen = 0.3f;
    static constexpr float kPulseLow = 0.7f, kPulseHigh = 1.3f, kPulseTime = 0.9f;
    static constexpr int kRefusalZ = 15;
    static constexpr int kDropTag = 41;

    const char* typeName() const override { return "SelectHeroScene"; }

    // The chosen gender: true for male. A new screen starts on female.
    bool sex() const { return male_; }
    // Between the tap on create and the player record (or a refusal, or a failure).
    bool creating() const { return creating_; }

private:
    friend class kit::Screen<SelectHeroScene, engine::Scene>;
    void init();
    void newName();
    void chooseGender(bool male);
    void showGender(bool male);
    void onCreate();
    void askForRecord();
    void onPlayerRecord(const json& reply);
    // Latched requests end here on every outcome.
    void endWait() { creating_ = false; }

    engine::ui::EditBox* name_ = nullptr;
    bool male_ = false;
    bool creating_ = false;
    // Once the server has made the role, the next tap asks for its record again instead of
    // making a second role; it sends the gender and name the role was made with.
    bool created_ = false;
    int sentSex_ = 2;
    std::string sentName_;
};
