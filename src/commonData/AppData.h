// APP_DATA: the client's compiled-in configuration, one record for the whole run.
#pragma once

#include <string>

#include "commonData/ChannelInfo.h"
#include "engine/base/Types.h"

// The build names its edition with the macro PACKAGE_CHANNEL (or HG_PACKAGE_CHANNEL). The value
// is taken here once and the macro dropped, so that the field of the same name can be spelt.
#if defined(HG_PACKAGE_CHANNEL)
inline constexpr const char kBuildPackageChannel[] = HG_PACKAGE_CHANNEL;
#elif defined(PACKAGE_CHANNEL)
inline constexpr const char kBuildPackageChannel[] = PACKAGE_CHANNEL;
#else
inline constexpr const char kBuildPackageChannel[] = "DEBUG";
#endif
#ifdef PACKAGE_CHANNEL
#undef PACKAGE_CHANNEL
#endif

// The edition record's fields are APP_DATA's own: initPackageChannelInfo assigns the record whole.
struct AppData : EditionRecord {
    float APP_WIDTH = 1136;
    float APP_HEIGHT = 768;
    int BACKGROUND_LAYER_TAG = 100;
    int MENU_LAYER_TAG = 200;
    int DIALOG_TAG = 7891;
    std::string COMBAT_PATH = "res/image/";
    std::string MUSIC_PATH = "res/sound/";
    engine::Color4B COMBAT_CCC_4{0, 0, 0, 150};
    int CLIENT_ID = 1;
    std::string INIT_VERSION = "1";
    std::string SHOW_VERSION = "1.1.0";
    double UPTATA_TIME = 0.03;
    double GUIDE_WAIT_TIME = 10;
    bool IS_OPEN_SCREEN_ZOOM = true;
    bool IS_XOCDE = true;
    bool IS_H5 = false;
    int FACILITY = 1;
    std::string PACKAGE_CHANNEL = kBuildPackageChannel;
    std::string T2_URL;    // the edition's default game endpoint until a server is chosen
    std::string CHAR_URL;  // set at server choice
};

// The one configuration record. Not for use from static initialisers of other files.
extern AppData APP_DATA;

// Development option: points the edition's update, account, mail and default game endpoints at
// one base address ("http://127.0.0.1:8080", or a full ".../index.php?" form). It holds for the
// rest of the run, through every later initPackageChannelInfo. False (and nothing changed) for an
// address that is not http or https.
bool applyEndpointOverride(const std::string& base);
// The endpoint form of a base address, or empty when it is refused.
std::string endpointFromBase(const std::string& base);
// Drops the override (tests); the next initPackageChannelInfo restores the edition's endpoints.
void clearEndpointOverride();
// The override in force, empty without one.
const std::string& endpointOverride();
