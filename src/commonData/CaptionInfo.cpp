/*
 * Builds the caption table from defaults overlaid with a JSON data file, and keeps it in one
 * static object. Each optional field of the file replaces its default only when it is usable. The
 * file as a whole is accepted only if its COMMON list yields a line; otherwise the defaults stand
 * with a single "..." line.
 */
#include "commonData/CaptionInfo.h"

#include <algorithm>

#include "commonData/DataFile.h"
#include "engine/base/Log.h"
#include "tool/JsonRead.h"

namespace {

// Channels are clamped, so 300 becomes 255 and -5 becomes 0. Anything but a three-element array
// gives nullopt, which lets callers keep their default.
std::optional<engine::Color3B> colorOf(const json& v) {
    if (!v.is_array() || v.size() != 3) return std::nullopt;
    auto part = [&](size_t i) { return static_cast<uint8_t>(std::clamp<long long>(jsonToInt(v[i]), 0, 255)); };
    return engine::Color3B(part(0), part(1), part(2));
}

std::vector<CaptionLine> linesOf(const json& list) {
    std::vector<CaptionLine> out;
    for (const json& entry : jsonList(list)) {
        CaptionLine line;
        line.meg = jsonStr(entry, "meg");
        if (jsonHas(entry, "size") && jsonNum(entry, "size") > 0) line.size = static_cast<float>(jsonNum(entry, "size"));
        line.color = colorOf(jsonGet(entry, "color"));
        out.push_back(std::move(line));
    }
    return out;
}

CaptionInfoTable build() {
    CaptionInfoTable t;
    t.OTHER_COLOR = {{255, 255, 0}, {0, 255, 0}, {0, 176, 240}, {2, 255, 255}, {255, 55, 255}, {255, 151, 33}, {151, 81, 203}};
    const json data = loadDataJson(kCaptionInfoFile, [](const json& d) { return !linesOf(jsonGet(d, "COMMON")).empty(); });
    if (data.is_discarded() || !data.is_object()) {
        engine::log("caption info: no usable " + std::string(kCaptionInfoFile) + "; one common line only");
        t.COMMON = {{"...", std::nullopt, std::nullopt}};
        return t;
    }
    if (jsonNum(data, "COMMON_SIZE") > 0) t.COMMON_SIZE = static_cast<float>(jsonNum(data, "COMMON_SIZE"));
    const auto places = jsonList(data, "PLACE");
    // Lanes are replaced only as a full set of seven; a list of another length leaves the
    // defaults.
    if (places.size() == t.PLACE.size())
        for (size_t i = 0; i < places.size(); ++i) t.PLACE[i] = static_cast<float>(jsonToNum(places[i].get(), t.PLACE[i]));
    if (auto c = colorOf(jsonGet(data, "COMMON_COLOR"))) t.COMMON_COLOR = *c;
    if (auto c = colorOf(jsonGet(data, "INPUT_STR_COLOR"))) t.INPUT_STR_COLOR = *c;
    std::vector<engine::Color3B> others;
    for (const json& c : jsonList(data, "OTHER_COLOR"))
        if (auto colour = colorOf(c)) others.push_back(*colour);
    if (!others.empty()) t.OTHER_COLOR = std::move(others);
    const json& special = jsonGet(data, "SPECIAL");
    if (special.is_object())
        for (const auto& [key, list] : special.items())
            if (auto lines = linesOf(list); !lines.empty()) t.SPECIAL[key] = std::move(lines);
    t.COMMON = linesOf(jsonGet(data, "COMMON"));
    return t;
}

CaptionInfoTable& table() {
    static CaptionInfoTable t = build();
    return t;
}

}  // namespace

const std::vector<CaptionLine>* CaptionInfoTable::special(long long stageId) const {
    auto it = SPECIAL.find("GK_" + std::to_string(stageId));
    return it == SPECIAL.end() ? nullptr : &it->second;
}

const CaptionInfoTable& CaptionInfo() { return table(); }

// Assigns into the same object, so a reference from CaptionInfo() survives, but pointers from
// special() and into the line vectors do not.
void reloadCaptionInfo() { table() = build(); }
