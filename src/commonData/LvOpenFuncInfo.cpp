/*
 * Maps numbers from the server to picture names. Function icons come from a keyed table with a
 * default row, while reward codes go through a switch that answers null for codes it does not
 * share, leaving the fallback to the caller.
 */
#include "commonData/LvOpenFuncInfo.h"

#include <map>

namespace {

// Built on the first lookup and constant afterwards. The "default" row must stay, because image()
// fetches it with at(), which throws when the key is missing.
const std::map<std::string, std::string>& table() {
    static const std::map<std::string, std::string> t = {
        {"ID_1", "gotoItem_treasure_chest.png"},      {"ID_2", "gotoItem_wild_treasure_chest.png"},
        {"ID_3", "gotoItem_training.png"},            {"ID_4", "gotoItem_saily_lottery.png"},
        {"ID_5", "menu_strengthen.png"},              {"ID_6", "gotoItem_dragons_den.png"},
        {"ID_7", "gotoItem_mine_jiong.png"},          {"ID_8", "gotoItem_jacob_ladder.png"},
        {"ID_9", "menu_country.png"},                 {"ID_10", "gotoItem_more_combat.png"},
        {"ID_11", "menu_train.png"},                  {"ID_12", "gotoItem_daily_tasks.png"},
        {"ID_13", "gotoItem_happy_liquor.png"},       {"ID_14", "gotoItem_boss.png"},
        {"ID_15", "menu_soul.png"},                   {"ID_16", "gotoItem_overseas_trade.png"},
        {"ID_17", "gotoItem_12astrology.png"},        {"ID_18", "gotoItem_holy_mountain_tried.png"},
        {"ID_19", "gotoItem_hero_achievement.png"},   {"ID_20", "gotoItem_hero_altar.png"},
        {"ID_21", "gotoItem_titan_ruins.png"},        {"ID_22", "gotoItem_gril_sacrifices.png"},
        {"ID_23", "gotoItem_friende.png"},            {"ID_24", "gotoItem_crystal_workshop.png"},
        {"ID_25", "advanced_icon.png"},               {"ID_26", "gotoItem_stone.png"},
        {"ID_27", "gotoItme_hero_throne.png"},        {"default", "advanced_icon.png"},
    };
    return t;
}

}  // namespace

// The number is turned into text first, so 5 and "5" both look up "ID_5" and give
// "menu_strengthen.png".
std::string LvOpenFuncInfo::image(const json& iconNumber) {
    const auto& t = table();
    const std::string key = "ID_" + jsonToStr(iconNumber);
    auto it = t.find(key);
    return it != t.end() ? it->second : t.at("default");
}

// The names are string literals, so the pointer stays valid for the whole run. Test for null
// before building a std::string from it; code 4, for one, gives null.
const char* rewardPicture(long long code) {
    switch (code) {
        case 1: return "silver.png";
        case 2: return "diamond.png";
        case 3: return "practicepop_ft.png";
        case 5: return "act.png";
        case 6: return "original_soul.png";
        case 7: return "rune1.png";
        case 8: return "rune2.png";
        case 9: return "rune3.png";
        default: return nullptr;
    }
}

// A type that cannot be read becomes 0, which has no shared picture and so ends as silver.
std::string upgradeRewardIcon(const json& type) {
    const char* shared = rewardPicture(jsonToInt(type, 0));
    return shared ? shared : "silver.png";
}
