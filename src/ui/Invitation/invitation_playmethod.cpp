/*
 * Shows the page above a KillMessageDialog placed at -1, and removes it at once on close, without
 * a fade.
 */
#include "ui/Invitation/invitation_playmethod.h"

#include "dialog/KillMessageDialog.h"

void invitation_playmethod::init() {
    addChild(KillMessageDialog::create(), -1);
    if (!bind(kFiles.layout, kWidgets)) return;
    onClick("close", [](invitation_playmethod& me) { me.removeFromParent(); });
}
