// The rows of the table of screens for chat, mail, friends and invitations. Until a screen is
// built, its row has no factory and its router key opens a stand-in.
#include "ui/screens/AreaScreens.h"

#include "guide/GuideManager.h"
#include "ui/mail/MailFolderLayer.h"
#include "ui/mail/MailGKLayer.h"
#include "ui/mail/MailLayer.h"
#include "ui/mail/MailRules.h"

namespace screenRows {

using engine::NodePtr;

namespace {

// A letter folder of the mailbox, shown alone with its folder reply.
ScreenRow mailFolder(const mail::Member& member, std::string_view fixture) {
    return {.name = member.name,
            .layouts = {MailFolderLayer::kLayout, MailFolderLayer::kRow.layout},
            .widgets = &MailFolderLayer::kWidgets,
            .built = {"mail_row_1"},
            .factory = [&member](SharedJson reply) -> NodePtr { return MailFolderLayer::create(member, reply, nullptr); },
            .fixture = fixture};
}

}  // namespace

std::vector<ScreenRow> social() {
    return {
        {.name = "friend", .cacheKey = "friend", .routerKeys = {"fu_5"}},
        {.name = "ChitChatLayer", .routerKeys = {"megbox_but"}},
        {.name = "MailLayer",
         .layouts = {MailLayer::kLayout},
         .widgets = &MailLayer::kWidgets,
         .built = {"MailGKLayer", "notice_row_1"},
         .routerKeys = {"email_but", "sendEmailByName"},
         .factory = [](SharedJson reply) -> NodePtr { return MailLayer::create(reply); },
         .fixture = "world/message/get_notice.json"},
        {.name = "MailGKLayer",
         .layouts = {MailGKLayer::kLayout, MailGKLayer::kRow.layout},
         .widgets = &MailGKLayer::kWidgets,
         .built = {"notice_row_1"},
         .factory = [](SharedJson reply) -> NodePtr { return MailGKLayer::create(reply); },
         .fixture = "world/message/get_notice.json"},
        mailFolder(mail::inbox(), "world/message/get_message/f=0,t=1.json"),
        mailFolder(mail::sent(), "world/message/get_message.json"),
        mailFolder(mail::gm(), "world/gmmail/get_message.json"),
        mailFolder(mail::king(), "world/message/get_message/f=1,t=4.json"),
        {.name = "FriendInfoLayer", .cacheKey = "friend_info", .routerKeys = {"friend_info"}},
        {.name = "invitate", .windowId = WinID::InviteFriends, .cacheKey = "invitation",
         .routerKeys = {"fu_41"}},
        {.name = "my_invitation", .routerKeys = {"my_invitation"}},
        {.name = "invitation_playmethod", .routerKeys = {"invitation_play_method"}},
    };
}

}  // namespace screenRows
