// gameData: the state of the running client, one record for the whole run. It is made with its
// defaults once and never rebuilt, so a restart through the splash scene keeps every field.
// Server data is held as JSON; records that screens share are shared, screens are held weakly.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

using SharedJson = std::shared_ptr<nlohmann::json>;

struct HornQueue {
    std::deque<nlohmann::json> megs;  // first in, first out
    bool bHorn = false;               // the horn marquee is on screen
};

struct FallBox {
    int max = 0;
    int remain = 0;
    int type = 0;
};

struct GameData {
    // Account, server and role.
    std::string UserName;
    std::string PASSWORD;  // memory only: never shown, logged or stored from here
    bool IS_TRY_PLAY = true;
    nlohmann::json TOKEN_UID;  // null until the account server gives a uid (text or number)
    std::optional<std::string> TOKEN;
    // Held raw; the transport form-encodes it, so the wire shows "00%3A00%3A...".
    std::string MAC = "00:00:00:00:00:00";
    std::string ServerID;
    std::optional<std::string> ServerName;
    std::string NAME;
    int SEX = 2;
    std::string REGISTER_TIME;
    SharedJson HERO_INFO;
    bool HERO_INFO_REQUEST = false;

    // Navigation and HUD.
    std::array<int, 3> LOCATION{0, 0, 0};  // map level, region id, scene id
    std::weak_ptr<engine::Node> MAIN_LAYER;
    bool IS_XBUT = true;
    bool IS_NATION_MAP = false;
    engine::Vec2 BEIBAO_POINT{902, 49};
    bool IS_ELITE_GK = false;
    nlohmann::json Attack_GK;                 // null until a stage is attacked
    std::optional<bool> IS_SHOW_CAPTION;      // unset reads as true
    SharedJson GK_DATA;
    std::weak_ptr<engine::Node> COMBAT_UPDATA_LAYER;
    bool IS_SHOW_TIGER_HERO = true;
    int SHOW_TIGER_HERO_TIMES = 0;
    std::optional<bool> SHOW_ATTACK_SHENGLIU_HIT;

    // Chat.
    nlohmann::json ALL_CHAT_MEG = nlohmann::json::array();
    HornQueue HORN_MEGS;
    int SHOW_MEG_TYPE = 1;
    bool IS_UPDATA_MEGBOX = false;
    bool IS_FIRST_REQ = true;
    bool CHAT_REQUEST = false;

    // Battle.
    SharedJson COMBAT_INFO;
    nlohmann::json COMBAT_EFF_INFO;
    bool COMBAT_CLEAN = true;
    bool IS_COMBAT = false;
    int CombatPlan = 1;
    double PLAY_TIME = 1.3;
    double combat_sleep_time = 0.7;
    double combat_residue_time = 0;
    FallBox FALL_BOX;
    bool CRITICAL_STRIKE = false;
    bool bSHAKE = true;
    bool IS_FIRST_COMBAT = false;
    nlohmann::json GUIDE_INFO;

    // Sound and transport.
    bool bBACK_MUSIC = true;
    bool bSOUND_EFF = true;
    std::string UP_REQUEST;
};

// The one session record. Not for use from static initialisers of other files.
extern GameData gameData;

// GiftBagCP: the fitted screen points of the HUD's gift buttons, by key. The HUD clears the five
// keys and sets those of the buttons it shows; tutorial steps aim at them by key text.
namespace GiftBagKey {
inline constexpr const char* REGISTER_GIFT_CP = "REGISTER_GIFT_CP";
inline constexpr const char* NEW_SERVER_GIFT_CP = "NEW_SERVER_GIFT_CP";
inline constexpr const char* GRADE_GIFT_CP = "GRADE_GIFT_CP";
inline constexpr const char* FRIST_TOPUP_GIFT_CP = "FRIST_TOPUP_GIFT_CP";
inline constexpr const char* Month_CP = "Month_CP";
}  // namespace GiftBagKey

extern std::map<std::string, engine::Vec2> GiftBagCP;
