/*
 * Shows the blessing text once over a shaded backdrop; the text is fixed at opening and does not
 * follow later changes.
 */
#include "ui/tree/TreeBlessLayer.h"

#include "ui/tree/TreeLayer.h"

#include "base/PopScreen.h"

void TreeBlessLayer::init(const json& record) {
    if (!tree::openShaded(*this, bind(kFiles.layout, kWidgets))) return;
    onClick("close_btn", [](TreeBlessLayer& me) {
        if (me.beginClose()) me.removeFromParent();
    });
    kit::setText(widget("text"), tree::blessText(record));
}
