/*
 * Turns values from the event's replies into icons, button looks, bar parts and reached entries,
 * and checks what lies over the scene; of these functions, reach alone changes what it is given.
 */
#include "ui/beat/BeatRules.h"

#include "dialog/ConfirmDialog.h"

namespace beat {

std::string slotPicture(long long kind) {
    // The empty eighth entry holds the text slot's place, so kind 9 still reads index 8,
    // exploit.png.
    static const char* const icons[] = {"silver.png", "act.png",           "practicepop_ft.png", "rune2.png", "rune3.png",
                                        "stone.png",  "original_soul.png", "",                   "exploit.png"};
    return kind >= 1 && kind <= 9 ? icons[kind - 1] : "";
}

std::string prizePicture(long long kind) {
    static const char* const icons[] = {"silver.png", "act.png",   "practicepop_ft.png", "rune2.png",
                                        "rune3.png",  "stone.png", "original_soul.png",  "exploit.png"};
    return kind >= 1 && kind <= 8 ? icons[kind - 1] : "";
}

Claim claimLook(const json& open) {
    switch (jsonToInt(open)) {
        case 1: return {"complete", true};
        case 2: return {"already_complete", false};
        default: return {"no_get", false};
    }
}

Segment segmentOf(size_t entry, size_t count) {
    if (entry >= count) return Segment::Top;
    return entry == 1 ? Segment::Bottom : Segment::Middle;
}

std::vector<size_t> reach(json& reward, double score) {
    std::vector<size_t> out;
    auto entries = jsonList(reward);
    // Counting from size down to 1 keeps the unsigned index from wrapping, and an empty list skips
    // the loop.
    for (size_t i = entries.size(); i >= 1; --i) {
        json& e = entries[i - 1].get();
        if (!e.is_object() || score < jsonNum(e, "number")) continue;
        // Only 0 is raised, so an entry already at 2 keeps its state and is not offered again.
        if (jsonInt(e, "open") == 0) e["open"] = 1;
        out.push_back(i);
    }
    return out;
}

bool boxesFree(const engine::Node& scene) {
    for (int tag : {kGiveTag, kRankTag, kRewardTag, kInfoTag})
        if (scene.getChildByTag(tag)) return false;
    // Confirmations are recognised by type, not tag, and only among the scene's direct children.
    for (const engine::NodePtr& child : scene.getChildren())
        if (dynamic_cast<const ConfirmDialog*>(child.get())) return false;
    return true;
}

}  // namespace beat
