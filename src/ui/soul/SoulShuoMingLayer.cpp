/*
 * Shows the page over a touch blocker with a fade-in, and fades it out before removal. The owner's
 * Dialog flag is raised in init and lowered when the fade-out ends, so it covers the closing
 * animation too.
 */
#include "ui/soul/SoulShuoMingLayer.h"

#include "dialog/KillMessageDialog.h"
#include "tool/CommonTool.h"
#include "base/Screen.h"

void SoulShuoMingLayer::init(std::shared_ptr<DialogOwner> owner) {
    auto blocker = KillMessageDialog::create();
    addChild(blocker, -1, KillMessageDialog::kTag);
    CommonTool::KillFadeIn(blocker.get());
    owner_ = owner;
    if (owner) owner->Dialog = true;
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    onClick("close", [](SoulShuoMingLayer& me) { me.close(); });
    CommonTool::FadeIn(root);
}

void SoulShuoMingLayer::close() {
    // When beginClose refuses, no further fade-out is started.
    if (!beginClose()) return;
    // The page may be destroyed before the fade ends; the callback then finds nothing to lock and
    // returns.
    std::weak_ptr<SoulShuoMingLayer> w = weak();
    CommonTool::FadeOut(this, [w] {
        auto me = w.lock();
        if (!me) return;
        if (auto owner = me->owner_.lock()) owner->Dialog = false;
        me->removeFromParent();
    });
}

void SoulShuoMingLayer::onEnter() {
    kit::Screen<SoulShuoMingLayer>::onEnter();
    // Takes every touch and does nothing with it.
    listener_ = kit::listenAhead(kit::TouchHandlers{[](engine::Touch&) { return true; }, {}, {}});
}

void SoulShuoMingLayer::onExit() {
    kit::stopListening(listener_);
    kit::Screen<SoulShuoMingLayer>::onExit();
}
