/*
 * Turns server records into the pictures, texts and flags that hero and item views draw. For
 * items, the type's row in the item-type table decides the slot, the profession caption, the icon
 * scale and whether the item is named and drawn as a talent, goods or plain equipment. That table
 * is loaded on first use and kept for the run. The list readers hide whether a list came as an
 * array or as an object with number keys, both counted from 1.
 */
#include "commonData/HeroRecords.h"

#include <algorithm>
#include <map>

#include "commonData/CombatInfo.h"
#include "commonData/DataFile.h"
#include "commonData/EffectsInfo.h"
#include "commonData/StringTable.h"
#include "tool/CommonTool.h"
#include "tool/SceneHelpers.h"

namespace heroRecords {

namespace {

constexpr const char* kItemTypesFile = "data/item_types.json";

// rows is keyed by item type; goods is a plain list whose first entry belongs to type 11.
struct TypeTable {
    std::map<long long, ItemType> rows;
    std::vector<std::string> goods;
};

// The static local runs the loader once, on the first lookup; later calls return the same table,
// so references into it stay valid.
const TypeTable& typeTable() {
    static const TypeTable table = [] {
        TypeTable t;
        json doc = loadDataJson(kItemTypesFile, [](const json& d) { return jsonGet(d, "types").is_object(); });
        for (const auto& [key, row] : jsonGet(doc, "types").items()) {
            const long long type = jsonToInt(json(key), -1);
            // A key that is no number reads as -1 and is skipped, so it cannot become a row.
            if (type < 0) continue;
            t.rows[type] = ItemType{static_cast<int>(jsonInt(row, "slot")), static_cast<int>(jsonInt(row, "profession", 3)),
                                    jsonStr(row, "icon", "equip"), static_cast<float>(jsonNum(row, "scale", 1))};
        }
        for (const json& name : jsonList(doc, "goods_icons")) t.goods.push_back(jsonToStr(name));
        return t;
    }();
    return table;
}

std::string numbered(const char* prefix, long long n, const char* suffix = ".png") {
    return prefix + std::to_string(n) + suffix;
}

bool isGoods(long long type) { return type >= 11 && type <= 18; }

}  // namespace

size_t count(const json& list) { return CommonTool::table_num(list); }

// Entry 0 is refused first, since i - 1 would wrap round to the largest size_t.
const json& entry(const json& list, size_t i) {
    if (i == 0) return jsonNull();
    if (list.is_array()) return jsonGet(list, i - 1);
    return jsonGet(list, std::to_string(i));
}

// The writable form hands out one static null for every missing entry and resets it on each call,
// so a value written to it by an earlier caller does not show up later. Such a write never reaches
// the list. It uses find because operator[] would insert the missing key and change the list's
// count.
json& entry(json& list, size_t i) {
    static json none;
    none = nullptr;
    if (i == 0) return none;
    if (list.is_array()) return i <= list.size() ? list[i - 1] : none;
    if (!list.is_object()) return none;
    auto it = list.find(std::to_string(i));
    return it == list.end() ? none : *it;
}

long long quality(const json& record) { return jsonInt(record, "quality"); }

// Clamped while still long long, so a huge value ends at 10 instead of being cut to some other int
// first.
int stars(const json& record) { return static_cast<int>(std::clamp<long long>(jsonInt(record, "star"), 0, 10)); }

bool showsTurn(const json& record) { return jsonInt(record, "turn") != 0; }

bool strengthClass(const json& record) { return jsonInt(record, "type") == 1; }

// Testing for an object covers all the forms of an empty slot at once.
const json& worn(const json& hero, int slot) {
    const json& item = jsonGet(hero, "eid" + std::to_string(slot));
    return item.is_object() ? item : jsonNull();
}

bool slotWorn(const json& hero, int slot) { return worn(hero, slot).is_object(); }

int firstWornSlot(const json& hero) {
    for (int k = 1; k <= 4; ++k)
        if (slotWorn(hero, k)) return k;
    return 0;
}

std::string headPicture(const json& record) { return "a" + jsonStr(record, "image") + ".png"; }
std::string cardPicture(const json& record) { return "b" + jsonStr(record, "image") + ".png"; }
std::string figureFile(const json& record) { return "res/image/guide/g" + jsonStr(record, "image") + ".png"; }
std::string heroClassPicture(const json& record) { return "herotype" + jsonStr(record, "type") + ".png"; }

std::string boxFrame(long long q) { return numbered("props_box_", q); }
std::string bigBoxFrame(long long q) { return numbered("props_box_big_", q); }
std::string namePlate(long long q) { return numbered("basic_", q); }
std::string turnBadge(long long q) { return numbered("turn_bg", q); }
std::string cardBackground(long long q) { return numbered("hero_img_bg", q); }
std::string emptySlotPicture(int slot) { return numbered("xianzhizhuangbeikuang", slot); }

engine::Color3B heroNameColor(const json& q) { return CombatInfo().qualityColor(jsonToInt(q)); }
engine::Color3B itemColor(const json& q) { return get_item_color(q); }

bool glows(long long q) { return q >= 2 && q <= 6; }

// Old glows are removed before the quality is tested, so a frame reused for a quality without a
// glow loses the one it had. The name is what finds them again, so it must be set on each new
// glow.
void setGlow(engine::Node& frame, const json& quality, bool bigFrame) {
    while (auto old = frame.getChildByName(kGlowName)) frame.removeChild(old.get());
    if (!glows(jsonToInt(quality))) return;
    auto glow = EffectsInfo::equipEffects(quality);
    glow->setName(kGlowName);
    const engine::Size s = frame.getContentSize();
    glow->setPosition(s.width / 2, s.height / 2);
    if (bigFrame) glow->setScale(102.0f / 94.0f, 103.0f / 96.0f);
    frame.addChild(glow, 1);
}

// Goods get quality 1 here, which is below the range that glows() accepts.
long long drawnQuality(const json& item) { return isGoods(jsonInt(item, "type")) ? 1 : jsonInt(item, "quality"); }

std::string levelText(const json& item) { return jsonStr(item, "level", "0"); }

// A missing level reads as "0" through levelText and is hidden too, as is empty text.
bool showsLevel(const json& item) {
    const std::string level = levelText(item);
    return !level.empty() && level != "0";
}

// Returns a copy, so the fallback row can be a temporary. Its "equip" icon sends icon() and
// displayName() down their last branch.
ItemType itemType(long long type) {
    const auto& rows = typeTable().rows;
    auto it = rows.find(type);
    return it == rows.end() ? ItemType{0, 3, "equip", 1} : it->second;
}

int slotOfType(long long type) { return itemType(type).slot; }

// The offsets follow the picture sets: type 7 on a talent row gives "talent_2.png", and type 13 on
// a goods row gives goods[2].
ItemIcon icon(const json& item) {
    const long long type = jsonInt(item, "type");
    const ItemType row = itemType(type);
    if (row.icon == "talent") return {numbered("talent_", type - 5), row.scale};
    if (row.icon == "goods") {
        const auto& goods = typeTable().goods;
        // A goods row with a type below 11 wraps to a huge index, fails the size test below and
        // gets an empty picture name.
        const size_t i = static_cast<size_t>(type - 11);
        return {i < goods.size() ? goods[i] : std::string(), row.scale};
    }
    return {jsonStr(item, "equipid") + ".png", row.scale};
}

std::string professionCaption(const json& item) {
    return STRING.text("profession", itemType(jsonInt(item, "type")).profession);
}

// Goods texts count from 1 while the goods icon list counts from 0, hence type - 10 here: type 13
// reads cross_name 3.
std::string displayName(const json& item) {
    const long long type = jsonInt(item, "type");
    const ItemType row = itemType(type);
    if (row.icon == "talent")
        return STRING.text("color", static_cast<int>(jsonInt(item, "quality"))) +
               STRING.text("keji_short", static_cast<int>(type - 5)) + STRING.text("scroll");
    if (row.icon == "goods") return STRING.text("cross_name", static_cast<int>(type - 10)) + jsonStr(item, "name");
    return jsonStr(item, "name");
}

std::string attributeCaption(const json& item) {
    return STRING.text("item_attribute", static_cast<int>(jsonInt(item, "type"))) + jsonStr(item, "powerup");
}

std::string previewText(const json& record, std::string_view kind) {
    const std::string k(kind);
    const json& own = jsonGet(record, k);
    // When both sub-records come, the plain one counts, empty or not.
    const json& sub = jsonHas(record, k) ? own : jsonGet(record, k + "info");
    // Null and empty text mean no id, but the number 0 counts as one and selects the sub-record's
    // description.
    const json& id = jsonGet(sub, "id");
    const bool hasId = !id.is_null() && !(id.is_string() && id.get<std::string>().empty());
    if (hasId) return jsonStr(sub, "description");
    return jsonStr(record, k + "_desc");
}

}  // namespace heroRecords
