/*
 * Shows the trade log one page at a time. The first page is read from the cache; turning asks the
 * server for another, puts its list into the same record and redraws the rows from it. The wording
 * and icon of each row come from oversea::logLine, given the player's id.
 */
#include "ui/oversea/OverTradeLogLayer.h"

#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/KillMessageDialog.h"
#include "ui/oversea/OverSeaRules.h"

namespace {

std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close", "left", "right", "page", "bg"};
    for (int i = 1; i <= OverTradeLogLayer::kRows; ++i) {
        w.push_back("text" + std::to_string(i));
        w.push_back("img" + std::to_string(i));
    }
    return w;
}

}  // namespace

const std::vector<std::string> OverTradeLogLayer::kWidgets = widgetList();

void OverTradeLogLayer::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    // At -1 it lies behind the layout's widgets.
    addChild(KillMessageDialog::create(true), -1);
    if (!bind(kFiles.layout, kWidgets)) return;
    onClick("close", [](OverTradeLogLayer& me) {
        // A second click during closing gets false here and does nothing.
        if (!me.beginClose()) return;
        auto keep = me.shared();
        me.removeFromParent();
    });
    page_num_ = 1;
    update_log();
    // On page 1 the button does nothing, so it stays silent.
    onClick("left", [](OverTradeLogLayer& me) {
        if (me.page_num_ == 1) return;
        kit::playClick();
        me.turn(me.page_num_ - 1);
    }, kit::Latch);
    onClick("right", [](OverTradeLogLayer& me) { me.turn(me.page_num_ + 1); }, kit::Sound | kit::Latch);
}

void OverTradeLogLayer::update_log() {
    kit::setText(widget("page"), std::to_string(page_num_));
    const auto list = jsonList(*data_, "list");
    // Without hero info the id is null and matches no seat, so entries are worded as if the player
    // sat in neither.
    const json uid = gameData.HERO_INFO ? jsonGet(*gameData.HERO_INFO, "uid") : json();
    for (int i = 1; i <= kRows; ++i) {
        engine::Node* text = widget("text" + std::to_string(i));
        engine::Node* img = widget("img" + std::to_string(i));
        const bool held = list.size() >= static_cast<size_t>(i);
        kit::show(text, held);
        kit::show(img, held);
        if (!held) continue;
        const oversea::LogLine line = oversea::logLine(list[static_cast<size_t>(i - 1)].get(), uid);
        kit::setText(text, line.text);
        kit::setFrame(img, line.icon);
    }
}

// The page number and the list change together, and only once a usable reply is in, so a refused
// turn leaves both as they were. From page 3, an empty answer for page 4 keeps page 3, while going
// back accepts an empty page.
void OverTradeLogLayer::turn(long long page) {
    if (closing()) return;
    request({.key = "oversea_trade_log", .fields = {{"p", page}}, .refusalField = ""},
            [page](OverTradeLogLayer& me, const json& reply) {
                const json& list = jsonGet(reply, "list");
                if (!list.is_array() && !list.is_object()) {
                    kit::showHint(STRING.text("undefined_error"), 20);
                    return;
                }
                // Past the last page the server answers with nothing: the page shown stays.
                if (page > me.page_num_ && jsonListSize(list) == 0) return;
                (*me.data_)["list"] = list;
                me.page_num_ = page;
                me.update_log();
            });
}
