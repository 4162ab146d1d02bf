#include "dialog/PopupParts.h"

#include "base/Global.h"
#include "commonData/AppData.h"
#include "dialog/KillMessageDialog.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "manager/DialogManager.h"
#include "tool/CommonTool.h"

namespace popup {

std::shared_ptr<engine::ui::Button> frameButton(const std::string& normal, const std::string& pressed,
                                                const std::string& disabled) {
    return engine::ui::Button::create(normal, pressed, disabled, engine::ui::TextureResType::Plist);
}

std::weak_ptr<engine::Node> putBlocker() {
    auto* scene = engine::Director::instance().getRunningScene();
    if (!scene) return {};
    auto blocker = KillMessageDialog::create();
    blocker->setName("popup_blocker");
    scene->addChild(blocker, 5, KillMessageDialog::kTag);
    return blocker;
}

void removeBlocker(const std::weak_ptr<engine::Node>& blocker) {
    if (auto b = blocker.lock()) b->removeFromParent();
}

void loadSheet(const std::string& underImageRoot) {
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(APP_DATA.COMBAT_PATH + underImageRoot);
}

void unloadSheet(const std::string& sheet, const std::string& texture) {
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(APP_DATA.COMBAT_PATH + sheet);
    engine::TextureCache::instance().removeTexture(APP_DATA.COMBAT_PATH + texture);
}

void scaleOutAndRemove(engine::Node* popup, std::weak_ptr<engine::Node> blocker) {
    if (!popup) return;
    std::weak_ptr<engine::Node> w = popup->self();
    CommonTool::ScaleExit(popup, [w, blocker] {
        auto me = w.lock();
        if (!me) return;
        removeBlocker(blocker);
        me->removeFromParent();
    });
}

void finishADialog() {
    if (Global::dialogManager) Global::dialogManager->finishADialog();
}

}  // namespace popup
