/*
 * Plays the opening story from a timetable set up in one go: init fills the four texts, then uses
 * at to queue each reveal, the fade and the start of the first battle. If bind fails, nothing is
 * queued.
 */
#include "splash/StoryScene.h"

#include "commonData/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/ui/Text.h"
#include "splash/FirstCombat.h"

// Interval 0 and repeat 0 with a delay make the call run once, `seconds` after scheduling.
void StoryScene::at(float seconds, const std::string& key, std::function<void(StoryScene&)> fn) {
    // Bound to the scene: nothing of the timetable outlives it.
    engine::Director::instance().scheduler().schedule(
        [w = weak(), fn = std::move(fn)](float) {
            if (auto me = w.lock()) fn(*me);
        },
        this, 0, 0, seconds, key);
}

void StoryScene::init() {
    if (!bind(kFiles.layout, kWidgets)) return;
    for (int i = 1; i <= 4; ++i)
        if (auto* t = widget<engine::ui::Text>("story_" + std::to_string(i)))
            t->setString(STRING.text("story_dialog_strs", i));

    auto show = [](const char* name) {
        return [name](StoryScene& me) {
            if (auto* t = me.widget(name)) t->setVisible(true);
        };
    };
    at(kText2At, "story_text_2", show("story_2"));
    at(kText3At, "story_text_3", show("story_3"));
    at(kFadeAt, "story_fade", [](StoryScene& me) {
        for (const char* name : {"story_1", "story_2", "story_3"})
            if (auto* t = me.widget(name)) t->runAction(engine::FadeOut::create(kFadeTime));
    });
    // Appears just as the fade of the first three ends: 6 + 0.3 = 6.3.
    at(kText4At, "story_text_4", show("story_4"));
    at(kBattleAt, "story_end", [](StoryScene&) { startFirstCombat(); });
}
