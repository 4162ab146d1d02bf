/*
 * Fills a table of rank rewards from the cached record and keeps its owner's Dialog flag raised
 * while it is up. init raises the flag before anything is loaded, and closeTable lowers it in the
 * callback of the fade, just before the layer removes itself.
 */
#include "ui/arena/RankRewardLayer.h"

#include "tool/CommonTool.h"
#include "ui/arena/ArenaLayer.h"

namespace {

std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close_btn"};
    for (int i = 1; i <= RankRewarLayer::kSlots; ++i)
        for (const char* part : {"rune_", "runes_", "silver_"}) w.push_back(part + std::to_string(i));
    return w;
}

// An owner that has gone, or that is no DialogOwner, is passed over.
void setOwnerDialog(const std::weak_ptr<engine::Node>& owner, bool on) {
    if (auto o = std::dynamic_pointer_cast<DialogOwner>(owner.lock())) o->Dialog = on;
}

}  // namespace

const std::vector<std::string> RankRewarLayer::kWidgets = widgetList();

void RankRewarLayer::init(std::weak_ptr<engine::Node> owner) {
    owner_ = std::move(owner);
    setOwnerDialog(owner_, true);
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    CommonTool::FadeIn(root);
    onClick("close_btn", [](RankRewarLayer& me) { me.closeTable(); });

    const auto rows = jsonList(jsonGet(*kit::cachedRecord(kFiles.cacheKey), "list"));
    // Slots count from 1 and rows from 0, so row 0 fills "rune_1". Rows beyond kSlots are left
    // out.
    for (size_t i = 1; i <= rows.size() && i <= kSlots; ++i) {
        const json& r = rows[i - 1].get();
        const std::string n = std::to_string(i);
        kit::setFrame(widget("rune_" + n), arenaRules::runePicture(jsonGet(r, "gettype")));
        kit::setText(widget("runes_" + n), jsonStr(r, "getnum"));
        kit::setText(widget("silver_" + n), jsonStr(r, "silver"));
    }
}

void RankRewarLayer::closeTable() {
    if (!beginClose()) return;
    kit::unloadSheet(kFiles.sheet, kFiles.texture);
    CommonTool::FadeOut(this, [this] {
        setOwnerDialog(owner_, false);
        removeFromParent();
    });
}
