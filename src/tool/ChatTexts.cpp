// The texts a chat line is drawn with, from the loaded text table, MEG_COLOR and the player
// record. Apart from ChatLine.cpp, which stays free of them for the fuzz target.
#include "commonData/MegColor.h"
#include "commonData/StringTable.h"
#include "tool/ChatLine.h"

namespace chat {

ChatTexts chatTexts() {
    ChatTexts t;
    for (int i = 1; i <= MegColorTable::size(); ++i) {
        t.megType[static_cast<size_t>(i - 1)] = STRING.text("meg_type", std::to_string(i));
        t.megColor[static_cast<size_t>(i - 1)] = MEG_COLOR[i];
    }
    t.say = STRING.text("meg_type", "say");
    t.you = STRING.text("you");
    t.intoTeam = STRING.text("into_team");
    if (gameData.HERO_INFO) t.ownName = jsonStr(*gameData.HERO_INFO, "nickname");
    return t;
}

}  // namespace chat
