/*
 * Puts a shade behind the rules page and, on close, fades the page out before removing the whole
 * layer.
 */
#include "ui/goldpig/GoldPigWanfaLayer.h"

#include "base/PopScreen.h"
#include "dialog/KillMessageDialog.h"
#include "tool/CommonTool.h"

void GoldPigWanfaLayer::init() {
    // The shade stands at once; only the page fades in.
    addChild(KillMessageDialog::create(), -1);
    engine::Node* page = kit::popRootOf(bind(kFiles.layout, kWidgets));
    if (!page) return;
    onClick("close", [page](GoldPigWanfaLayer& me) {
        if (!me.beginClose()) return;
        // Held weakly, so a fade that ends after the layer is gone does nothing.
        std::weak_ptr<engine::Node> w = me.self();
        CommonTool::FadeOut(page, [w] {
            if (auto self = w.lock()) self->removeFromParent();
        });
    });
}
