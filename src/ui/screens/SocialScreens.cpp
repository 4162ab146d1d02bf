// The rows of the table of screens for chat, mail, friends and invitations. Until a screen is
// built, its row has no factory and its router key opens a stand-in.
#include "ui/screens/AreaScreens.h"

#include "guide/GuideManager.h"

namespace screenRows {

std::vector<ScreenRow> social() {
    return {
        {.name = "friend", .cacheKey = "friend", .routerKeys = {"fu_5"}},
        {.name = "ChitChatLayer", .routerKeys = {"megbox_but"}},
        {.name = "MailLayer", .routerKeys = {"email_but", "sendEmailByName"}},
        {.name = "FriendInfoLayer", .cacheKey = "friend_info", .routerKeys = {"friend_info"}},
        {.name = "invitate", .windowId = WinID::InviteFriends, .cacheKey = "invitation",
         .routerKeys = {"fu_41"}},
        {.name = "my_invitation", .routerKeys = {"my_invitation"}},
        {.name = "invitation_playmethod", .routerKeys = {"invitation_play_method"}},
    };
}

}  // namespace screenRows
