// The rows of the table of screens for chat, mail, friends and invitations. Until a screen is
// built, its row has no factory and its router key opens a stand-in.
#include "ui/screens/AreaScreens.h"

#include "guide/GuideManager.h"
#include "ui/message/ChitChatLayer.h"
#include "ui/message/ClickNameDialog.h"
#include "ui/message/InputNameDialog.h"

namespace screenRows {

std::vector<ScreenRow> social() {
    return {
        {.name = "friend", .cacheKey = "friend", .routerKeys = {"fu_5"}},
        {.name = "ChitChatLayer",
         .layouts = {ChitChatLayer::kLayout},
         .widgets = &ChitChatLayer::kWidgets,
         .routerKeys = {"megbox_but"},
         .factory =
             [](SharedJson preset) -> engine::NodePtr {
                 return preset && preset->is_object() ? ChitChatLayer::create(*preset) : ChitChatLayer::create();
             },
         .fixture = "chat/private_preset.json"},
        // With the lines of a poll reply in the chat buffer.
        {.name = "ChitChatLayer with lines",
         .layouts = {ChitChatLayer::kLine.layout},
         .built = {"meg_line_1", "run_1"},
         .factory =
             [](SharedJson poll) -> engine::NodePtr {
                 if (poll) chat::fileChatList(jsonGet(*poll, "list"), gameData);
                 return ChitChatLayer::create();
             },
         .fixture = "world/chat/index.json"},
        {.name = "ClickNameDialog",
         .layouts = {ClickNameDialog::kLayout},
         .widgets = &ClickNameDialog::kWidgets,
         .factory = [](SharedJson) -> engine::NodePtr { return ClickNameDialog::create(std::string("白虎小七"), json(50002)); }},
        {.name = "InputNameDialog",
         .layouts = {InputNameDialog::kLayout},
         .widgets = &InputNameDialog::kWidgets,
         .factory = [](SharedJson) -> engine::NodePtr { return InputNameDialog::create(); }},
        {.name = "MailLayer", .routerKeys = {"email_but", "sendEmailByName"}},
        {.name = "FriendInfoLayer", .cacheKey = "friend_info", .routerKeys = {"friend_info"}},
        {.name = "invitate", .windowId = WinID::InviteFriends, .cacheKey = "invitation",
         .routerKeys = {"fu_41"}},
        {.name = "my_invitation", .routerKeys = {"my_invitation"}},
        {.name = "invitation_playmethod", .routerKeys = {"invitation_play_method"}},
    };
}

}  // namespace screenRows
