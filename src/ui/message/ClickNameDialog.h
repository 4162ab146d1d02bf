// ClickNameDialog: the player menu over the chat window, for a player named in a chat line: a
// friendly duel, private chat, the player card, a letter, a friend request.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "tool/JsonRead.h"

class ChitChatLayer;

class ClickNameDialog : public kit::Screen<ClickNameDialog> {
public:
    static constexpr kit::Files kFiles{.layout = "message/chakanwanjia_1.json"};
    static inline const std::vector<std::string> kWidgets = {"close_btn",  "close_btn_2", "name_lbl",  "challenge_btn",
                                                             "private_btn", "card_btn",   "letter_btn", "friend_btn"};
    const char* typeName() const override { return "ClickNameDialog"; }

private:
    friend class kit::Screen<ClickNameDialog>;
    // The chat window is held weakly: the menu outlives it harmlessly.
    void init(const std::string& name, const json& uid, std::weak_ptr<ChitChatLayer> super = {});
    void addFriend();

    std::string name_;
    json uid_;
    std::weak_ptr<ChitChatLayer> super_;
};
