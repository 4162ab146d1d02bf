// What the golden eggs' three result pop-ups share: they lie over their own touch blocker, its
// shade up at once, and hold the tutorial window GEDialog while on stage.
#pragma once

#include <string>
#include <vector>

#include "base/PopScreen.h"
#include "dialog/KillMessageDialog.h"
#include "guide/GuideManager.h"

namespace hitegg {

template <class Self>
class EggPopup : public kit::Screen<Self> {
public:
    void onEnter() override {
        kit::Screen<Self>::onEnter();
        kit::pushWin(WinID::GEDialog);
    }
    void onExit() override {
        kit::popWin(WinID::GEDialog);
        this->unscheduleAllCallbacks();
        kit::Screen<Self>::onExit();
    }

protected:
    // The blocker under the pop-up and the layout's child tagged 1 (or the layout itself).
    engine::Node* openOver(const char* layout, const std::vector<std::string>& widgets) {
        this->addChild(KillMessageDialog::create(), -1);
        engine::Node* loaded = this->bind(layout, widgets);
        if (!loaded) return nullptr;
        engine::NodePtr tagged = loaded->getChildByTag(1);
        return tagged ? tagged.get() : loaded;
    }
};

// Fires `open_card` with the egg's number: the eggs screen hits it again, if it is still there.
void hitAgain(const json& egg);

}  // namespace hitegg
