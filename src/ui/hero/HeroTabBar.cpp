/*
 * Wires each tab button found in the layout to a click that asks the router for that tab's screen
 * and passes along the action that closes the current one.
 */
#include "ui/hero/HeroTabBar.h"

#include "base/Global.h"
#include "base/Screen.h"
#include "engine/ui/Widget.h"
#include "manager/UIManager.h"

namespace heroTab {

void bind(engine::Node& root, Own own, const std::weak_ptr<engine::Node>& screen,
          std::function<void(engine::Node& screen)> close) {
    for (size_t i = 0; i < kTabs.size(); ++i) {
        auto* button = engine::ui::findWidgetAs<engine::ui::Widget>(&root, kTabs[i].button);
        if (!button) continue;
        // Own counts from 1 and kTabs from 0: i = 2 is btn3, which matches Altar = 3.
        const bool isOwn = static_cast<int>(i) + 1 == own;
        const std::string key = kTabs[i].key;
        button->addClickEventListener([screen, close, isOwn, key](engine::ui::Widget*) {
            if (screen.expired()) return;
            kit::playClick();
            if (isOwn || !Global::uiMgr) return;
            Global::uiMgr->openui(key, std::function<void()>([screen, close] {
                if (auto me = screen.lock()) close(*me);
            }));
        });
    }
}

}  // namespace heroTab
