// MainLoginLayer: the chosen-server panel. Shows the server the player is about to enter, opens
// the server list, and enters the game: endpoints, game-server login, player record, hand-over.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "commonData/GameData.h"
#include "dialog/ConfirmDialog.h"
#include "engine/scene/Scene.h"
#include "tool/JsonRead.h"

class MainLoginLayer : public kit::Screen<MainLoginLayer>, public DialogOwner {
public:
    static constexpr int kListZ = 20;
    static constexpr int kRefusedDialogZ = 20;
    static constexpr kit::Files kFiles{.layout = "login/main_login.json"};
    static inline const std::vector<std::string> kWidgets = {"login_bg",   "server_btn", "area_lbl",  "name_lbl",
                                                             "state_lbl",  "select_lbl", "enter_btn", "enter_lbl"};

    const char* typeName() const override { return "MainLoginLayer"; }

    // The chosen server of the reply; null when it lists none.
    json* select_server_name();

    // The game-server login kind of the edition and account, with its fields.
    struct LoginKind {
        std::string method;
        json fields = json::object();
    };
    static LoginKind loginKind(const json& reply, const json& server);

    // The sign-in reply this panel shows, shared with sdkData and the server list.
    SharedJson table_data;

private:
    friend class kit::Screen<MainLoginLayer>;
    // A null reply reads as an empty one.
    void init(SharedJson reply);
    void openServerList();
    void enterGame();
    // `wait`: the scene whose spinner the login opened (see kit::closeWait).
    void onLoginReply(const json& reply, const std::weak_ptr<engine::Node>& wait);
    void onPlayerRecord(const json& reply);
};
