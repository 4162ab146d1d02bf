/*
 * Keeps the spec a placeholder was opened with and prints its parts into text widgets, for a
 * feature screen and for a map. Both classes push the spec's window id on entering and pop it on
 * leaving, so the tutorial's stack stays balanced. Values pass through standInSummary, which keeps
 * long or badly encoded server data printable, and a later updataLayer shows new data in the given
 * line.
 */
#include "ui/standin/StandInLayer.h"

#include "base/Global.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "guide/GuideManager.h"
#include "manager/DataManager.h"

std::string standInSummary(const json& value, size_t maxBytes) {
    if (value.is_null()) return "-";
    // Server text is not always valid UTF-8; a summary must not throw over it.
    std::string text = value.is_string() ? value.get<std::string>()
                                         : value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() <= maxBytes) return text;
    // text[cut] is the first byte dropped. While it is a UTF-8 continuation byte the cut moves
    // back, so no character is split: with a limit of 4, "abc" followed by a three-byte character
    // is cut at 3 and gives "abc...". The dots are added after the cut and are not counted in the
    // limit.
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

namespace {

std::string givenLine(const StandInSpec& spec) {
    std::string line = STRING.text("standin_given") + standInSummary(spec.given);
    if (!spec.handed.empty()) line += "  (" + spec.handed + ")";
    return line;
}

// Id 0 or a missing guide does nothing. popWindow makes the same test, so an id that was not
// pushed for being 0 is not popped either.
void pushWindow(int id) {
    if (id && Global::guide) Global::guide->pushWin(id);
}
void popWindow(int id) {
    if (id && Global::guide) Global::guide->popWin(id);
}

}  // namespace

void StandInLayer::init(StandInSpec spec) {
    spec_ = std::move(spec);
    // cached_ is a copy taken at opening, so later changes to the stored reply do not show in it.
    // Without a key or a stored reply it stays null and prints as "-".
    if (!spec_.cacheKey.empty() && Global::dataMgr)
        if (auto stored = Global::dataMgr->get(spec_.cacheKey)) cached_ = *stored;
    bind(kFiles.layout, kWidgets);
    setName(spec_.className);
    show("class_name", spec_.className + "  [" + spec_.key + "]");
    show("given", givenLine(spec_));
    show("cached", spec_.cacheKey.empty() ? std::string()
                                          : STRING.text("standin_cached") + spec_.cacheKey + ": " + standInSummary(cached_));
    onClick("close_btn", [](StandInLayer& me) { me.removeFromParent(); });
}

void StandInLayer::show(const std::string& name, const std::string& text) {
    if (auto* t = widget<engine::ui::Text>(name)) t->setString(text);
}

void StandInLayer::onEnter() { pushWindow(spec_.windowId); }
void StandInLayer::onExit() { popWindow(spec_.windowId); }

// The count goes up even for null data, but the text then stays as it was.
void StandInLayer::updataLayer(const json& data) {
    ++updates_;
    engine::log("stand-in " + spec_.className + ": updataLayer");
    if (!data.is_null()) show("given", givenLine(spec_) + "\n" + standInSummary(data));
}

// data and select_id are inherited, not parameters; a null data pointer is replaced by a null
// value before printing.
void StandInLayer::upadate_myteam() {
    show("cached", "myteam: " + standInSummary(data ? jsonGet(*data, "myteam") : jsonNull()) + "  select_id: " + standInSummary(select_id));
}

void StandInMapLayer::init(StandInSpec spec) {
    spec_ = std::move(spec);
    bind(kFiles.layout, kWidgets);
    setName(spec_.className);
    auto set = [this](const char* name, const std::string& text) {
        if (auto* t = widget<engine::ui::Text>(name)) t->setString(text);
    };
    set("class_name", spec_.className);
    std::string place;
    // Both spellings are looked up, and a record that has both shows both, as in "ID 3  id 7".
    if (jsonHas(spec_.given, "ID")) place += "ID " + jsonStr(spec_.given, "ID") + "  ";
    if (jsonHas(spec_.given, "id")) place += "id " + jsonStr(spec_.given, "id");
    set("place", place);
    set("given", standInSummary(spec_.given));
}

void StandInMapLayer::onEnter() { pushWindow(spec_.windowId); }
void StandInMapLayer::onExit() { popWindow(spec_.windowId); }

// The new data replaces what was given, whereas StandInLayer keeps its first value and adds the
// new one below it.
void StandInMapLayer::updataLayer(const json& data) {
    spec_.given = data;
    if (auto* t = widget<engine::ui::Text>("given")) t->setString(standInSummary(data));
}

