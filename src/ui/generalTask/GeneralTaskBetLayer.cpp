#include "ui/generalTask/GeneralTaskBetLayer.h"

void GeneralTaskBetLayer::init() {
    // The page reads nothing and keeps the checkpoint list's sheet.
    if (!openPop({kFiles.layout, &kWidgets, "pop/shengshan", 0, false})) return;
    this->onClick("close", [](GeneralTaskBetLayer& me) { me.closePop(); });
}
