// The rows of the table of screens for chat, mail, friends and invitations.
#include "ui/screens/AreaScreens.h"

#include "dialog/CircleDialog.h"
#include "guide/GuideManager.h"
#include "manager/UIManager.h"
#include "ui/Invitation/invitate.h"
#include "ui/Invitation/invitation_playmethod.h"
#include "ui/Invitation/my_invitation.h"
#include "ui/friend/FriendLayer.h"
#include "ui/friend_info/FriendInfoLayer.h"
#include "ui/mail/MailFolderLayer.h"
#include "ui/mail/MailGKLayer.h"
#include "ui/mail/MailLayer.h"
#include "ui/mail/MailRules.h"
#include "ui/message/ChitChatLayer.h"
#include "ui/message/ClickNameDialog.h"
#include "ui/message/InputNameDialog.h"

namespace screenRows {

using engine::NodePtr;

namespace {

// A letter folder of the mailbox, shown alone with its folder reply.
ScreenRow mailFolder(const mail::Member& member, std::string_view fixture) {
    // The factory holds the member by reference and runs after this function has returned, so the
    // Member must outlive the row; passing a temporary would leave the reference dangling. The
    // reply is passed on as a pointer without a null check, leaving a missing reply to
    // MailFolderLayer::create. The last argument is null because the folder is shown without a
    // mailbox around it.
    return {.name = member.name,
            .layouts = {MailFolderLayer::kFiles.layout, MailFolderLayer::kRow.layout},
            .widgets = &MailFolderLayer::kWidgets,
            .built = {"mail_row_1"},
            .factory = [&member](SharedJson reply) -> NodePtr { return MailFolderLayer::create(member, reply, nullptr); },
            .fixture = fixture};
}

}  // namespace

// Several factories here act on shared state as well as on their json. The chat row with lines
// fills the buffer in gameData, which keeps them after the factory returns, so a chat box created
// later can show them too. MailLayer and FriendInfoLayer ask Global::uiMgr for the handed screen
// when they run, so the result depends on what is open at that time, and both also work without a
// manager.
std::vector<ScreenRow> social() {
    // FriendInfoLayer is the exception among the rows inside readsCache: its factory does use the
    // json it is handed, as a player id, while the friend and invitate factories ignore theirs.
    // MailLayer and MailGKLayer share one fixture, so a change to it reaches both. CircleDialog
    // has no fixture and has to be given its reply and ids by whoever runs the factory.
    return {
        readsCache({.name = "friend",
                    .layouts = {FriendLayer::kFiles.layout, FriendLayer::kRow.layout},
                    .widgets = &FriendLayer::kWidgets,
                    .built = {"row_1", "row_4"},
                    .cacheKey = FriendLayer::kFiles.cacheKey,
                    .routerKeys = {"fu_5"},
                    .factory = [](SharedJson) -> NodePtr { return FriendLayer::create(); },
                    .fixture = "world/friend/index.json"}),
        {.name = "ChitChatLayer",
         .layouts = {ChitChatLayer::kFiles.layout},
         .widgets = &ChitChatLayer::kWidgets,
         .routerKeys = {"megbox_but"},
         .factory =
             [](SharedJson preset) -> engine::NodePtr {
                 // The order of the tests matters, since the pointer must be known to be set
                 // before is_object() is called through it. A preset that is a number or an array
                 // counts as none and opens the plain chat box.
                 return preset && preset->is_object() ? ChitChatLayer::create(*preset) : ChitChatLayer::create();
             },
         .fixture = "chat/private_preset.json"},
        // With the lines of a poll reply in the chat buffer.
        {.name = "ChitChatLayer with lines",
         .layouts = {ChitChatLayer::kLine.layout},
         .built = {"meg_line_1", "run_1"},
         .factory =
             [](SharedJson poll) -> engine::NodePtr {
                 // The lines reach the chat box through the buffer in gameData, not through
                 // create(), so they must be filed before it is made. With no poll the buffer
                 // stays as it was, including lines filed earlier.
                 if (poll) chat::fileChatList(jsonGet(*poll, "list"), gameData);
                 return ChitChatLayer::create();
             },
         .fixture = "world/chat/index.json"},
        {.name = "ClickNameDialog",
         .layouts = {ClickNameDialog::kFiles.layout},
         .widgets = &ClickNameDialog::kWidgets,
         .factory = [](SharedJson) -> engine::NodePtr { return ClickNameDialog::create(std::string("白虎小七"), json(50002)); }},
        {.name = "InputNameDialog",
         .layouts = {InputNameDialog::kFiles.layout},
         .widgets = &InputNameDialog::kWidgets,
         .factory = [](SharedJson) -> engine::NodePtr { return InputNameDialog::create(); }},
        {.name = "MailLayer",
         .layouts = {MailLayer::kFiles.layout},
         .widgets = &MailLayer::kWidgets,
         .built = {"MailGKLayer", "notice_row_1"},
         .routerKeys = {"email_but", "sendEmailByName"},
         // The mailbox sets the Dialog flag of the screen it is opened over while it is up.
         .factory = [](SharedJson reply) -> NodePtr {
             // The reply is passed on as it came, so a null one goes to MailLayer::create
             // unchanged.
             auto mailbox = MailLayer::create(reply);
             // This has to follow create(), since it is a call on the finished mailbox. It is
             // skipped when creation gave null or there is no UI manager, and the mailbox is then
             // returned without a screen to flag.
             if (mailbox && Global::uiMgr) mailbox->openedOver(Global::uiMgr->handedScreen());
             return mailbox;
         },
         .fixture = "world/message/get_notice.json"},
        {.name = "MailGKLayer",
         .layouts = {MailGKLayer::kFiles.layout, MailGKLayer::kRow.layout},
         .widgets = &MailGKLayer::kWidgets,
         .built = {"notice_row_1"},
         .factory = [](SharedJson reply) -> NodePtr { return MailGKLayer::create(reply); },
         .fixture = "world/message/get_notice.json"},
        mailFolder(mail::inbox(), "world/message/get_message/f=0,t=1.json"),
        mailFolder(mail::sent(), "world/message/get_message.json"),
        mailFolder(mail::gm(), "world/gmmail/get_message.json"),
        mailFolder(mail::king(), "world/message/get_message/f=1,t=4.json"),
        readsCache({.name = "FriendInfoLayer",
                    .layouts = {FriendInfoLayer::kFiles.layout, FriendInfoLayer::kAchievement.layout,
                                FriendInfoLayer::kDetails.layout},
                    .widgets = &FriendInfoLayer::kWidgets,
                    .cacheKey = FriendInfoLayer::kFiles.cacheKey,
                    .routerKeys = {"friend_info"},
                    // Given the player id; the screen it is opened over, if any, is its parent.
                    .factory = [](SharedJson given) -> NodePtr {
                        // A plain value is taken as the player id, while an object is not: 50002
                        // gives the id 50002, but an object or a null pointer gives 0.
                        const json uid = given && !given->is_object() ? *given : json(0);
                        // The empty weak pointer is written out in full because nullptr does not
                        // convert to a weak_ptr. Without a manager the layer is created with no
                        // parent screen.
                        return FriendInfoLayer::create(uid, Global::uiMgr ? Global::uiMgr->handedScreen()
                                                                          : std::weak_ptr<engine::Node>{});
                    },
                    .fixture = "world/information/index.json"}),
        readsCache({.name = "invitate",
                    .layouts = {invitate::kFiles.layout, invitate::kMilestone.layout},
                    .widgets = &invitate::kWidgets,
                    .built = {"milestone_1", "milestone_4"},
                    .windowId = WinID::InviteFriends,
                    .cacheKey = invitate::kFiles.cacheKey,
                    .routerKeys = {"fu_41"},
                    .factory = [](SharedJson) -> NodePtr { return invitate::create(); },
                    .fixture = "world/invitation/index.json"}),
        {.name = "my_invitation",
         .layouts = {my_invitation::kFiles.layout},
         .widgets = &my_invitation::kWidgets,
         .routerKeys = {"my_invitation"},
         .factory = [](SharedJson) -> NodePtr { return my_invitation::create(); }},
        {.name = "invitation_playmethod",
         .layouts = {invitation_playmethod::kFiles.layout},
         .widgets = &invitation_playmethod::kWidgets,
         .routerKeys = {"invitation_play_method"},
         .factory = [](SharedJson) -> NodePtr { return invitation_playmethod::create(); }},
        // Built by the HUD's notice bubbles with the first notice's reply and the bubble's ids.
        {.name = "CircleDialog",
         .built = {"panel", "left_btn", "right_btn", "content"},
         .factory = [](SharedJson given) -> NodePtr {
             // A reference is enough, as the parameter given keeps the json alive until the
             // factory returns. A missing argument turns into jsonNull(), so both lookups below
             // still run.
             const json& g = given ? *given : jsonNull();
             return CircleDialog::create(jsonGet(g, "reply"), jsonGet(g, "ids"));
         }},
    };
}

}  // namespace screenRows
