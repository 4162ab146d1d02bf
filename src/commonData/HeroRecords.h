// Read-only views of the hero record, the item record and the hero preview record as every hero
// screen reads them, and the pictures and colours derived from them. The server sends numbers as
// text at times, empty slots as "0" or 0 and lists as objects keyed "1", "2", ...: the readers
// take any of these and never throw.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "tool/JsonRead.h"

namespace heroRecords {

// --- lists keyed "1".."n" (or plain arrays) ---
// How many entries the list holds, counted from "1" up to the first gap.
size_t count(const json& list);
// Entry i (from 1): list["i"] of a keyed list, list[i - 1] of an array; the shared null past the end.
const json& entry(const json& list, size_t i);
json& entry(json& list, size_t i);

// --- hero record ---
long long quality(const json& record);
// Stars shown, 0 to 10.
int stars(const json& record);
// The rebirth badge is hidden at turn 0.
bool showsTurn(const json& record);
// Class 1 is the strength class; any other value reads as the intellect class.
bool strengthClass(const json& record);
// Slots 1 to 4: the worn item record, or null when the slot arrives as "0", 0 or not at all.
const json& worn(const json& hero, int slot);
bool slotWorn(const json& hero, int slot);
// The lowest worn slot, 0 when the hero wears nothing.
int firstWornSlot(const json& hero);

std::string headPicture(const json& record);    // "a" + image + ".png", a sheet frame
std::string cardPicture(const json& record);    // "b" + image + ".png", a sheet frame
std::string figureFile(const json& record);     // the full figure, an image file
std::string heroClassPicture(const json& record);  // "herotype" + type + ".png"

// --- frames by quality ---
std::string boxFrame(long long q);        // small square frame
std::string bigBoxFrame(long long q);     // big square frame
std::string namePlate(long long q);       // the hero screen's name plate
std::string turnBadge(long long q);       // rebirth badge
std::string cardBackground(long long q);  // soul and player-info card background
std::string emptySlotPicture(int slot);   // an empty equipment slot

// --- colours ---
// The hero screen's hero name (the battle's quality colours).
engine::Color3B heroNameColor(const json& quality);
// Every other name: 1 white, 2 green, 3 blue, 4 gold, 5 purple, 6 red, 7 orange, else white.
engine::Color3B itemColor(const json& quality);

// --- the quality glow ---
bool glows(long long q);  // 2 to 6
// Replaces the glow of `frame` by the one of `quality`, centred just above it; on the big frame
// it is stretched from the small frame's 94 x 96 to 102 x 103. A frame never carries two.
void setGlow(engine::Node& frame, const json& quality, bool bigFrame);
inline constexpr const char* kGlowName = "quality_glow";

// --- item record ---
// Goods (types 11 to 18) are drawn as quality 1 whatever the server sends.
long long drawnQuality(const json& item);
// The strengthening badge is hidden for level "0".
bool showsLevel(const json& item);
std::string levelText(const json& item);

struct ItemIcon {
    std::string picture;
    float scale = 1;
};

// The item-type table (data/item_types.json).
struct ItemType {
    int slot = 0;        // 0: not worn
    int profession = 3;  // index into STRING.profession
    std::string icon;    // "equip", "talent" or "goods"
    float scale = 1;
};
// The row of a type; a type outside the table gives an equipment-like row worn nowhere.
ItemType itemType(long long type);
// The slot an item of this type lands in, 0 for none.
int slotOfType(long long type);
ItemIcon icon(const json& item);
std::string professionCaption(const json& item);
// The name as the bag shows it: scrolls and goods carry their kind before it.
std::string displayName(const json& item);
// The attribute caption of equipment and its value.
std::string attributeCaption(const json& item);

// --- hero preview record ---
// The skill (or talent) text: the description of `skill` (else `skillinfo`) when that
// sub-record has an id, otherwise `skill_desc`. `kind` is "skill" or "talent".
std::string previewText(const json& record, std::string_view kind);

}  // namespace heroRecords
