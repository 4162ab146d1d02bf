// StoryScene: the opening story, a few lines on black by a fixed timetable, then the first
// battle. It takes no touches: it can be neither advanced nor skipped.
#pragma once

#include <string>
#include <vector>

#include "base/Screen.h"
#include "engine/scene/Scene.h"

class StoryScene : public kit::Screen<StoryScene, engine::Scene> {
public:
    static constexpr kit::Files kFiles{.layout = "role/story.json"};
    static inline const std::vector<std::string> kWidgets = {"story_1", "story_2", "story_3", "story_4"};

    // Seconds from the build.
    static constexpr float kText2At = 2, kText3At = 4, kFadeAt = 6, kFadeTime = 0.3f, kText4At = 6.3f;
    static constexpr float kBattleAt = 8.3f;

    const char* typeName() const override { return "StoryScene"; }

private:
    friend class kit::Screen<StoryScene, engine::Scene>;
    void init();
    void at(float seconds, const std::string& key, std::function<void(StoryScene&)> fn);
};
