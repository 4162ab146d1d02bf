// LogInScene: the sign-in scene. It shows the account forms when no sign-in reply is known, or
// the chosen-server panel built with the reply it is given.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "commonData/GameData.h"
#include "engine/scene/Scene.h"
#include "tool/JsonRead.h"

class LogInScene : public kit::Screen<LogInScene, engine::Scene> {
public:
    static constexpr kit::Files kFiles{.layout = "login/login_scene.json", .sheet = "splash/splashImgs.plist"};
    static inline const std::vector<std::string> kWidgets = {"login_bg", "login_logo", "version"};
    static constexpr int kFormZ = 10;

    const char* typeName() const override { return "LogInScene"; }

    void onEnter() override;

private:
    friend class kit::Screen<LogInScene, engine::Scene>;
    // Without a reply (or with an empty one): the login form. With one: the server panel, which
    // shares that very reply.
    void init(SharedJson reply = nullptr);
};

// What the sign-in screens share.
namespace signin {

inline constexpr int kCheckHintZ = 15;
inline constexpr int kRefusalHintZ = 20;
inline constexpr int kLoginRefusalZ = 50;

// The account id of a sign-in reply for TOKEN_UID: its `uid` when that is non-empty text or a
// number, else null (a list or record there is no id, and would go out as an empty token_uid).
json replyUid(const json& reply);
// A request to the account server in the one request form; a refusal shows its `message`.
kit::Request accountRequest(const std::string& c, const std::string& m, json fields);
// Whether a status-1 account reply can be taken: it needs an account id. One without is
// refused as any other refusal is (its `message`, else the general text) and nothing is kept.
bool acceptSignIn(const json& reply);
// A text of the table when it has one, else the fallback key's text.
std::string textOr(const char* key, const char* fallbackKey);
// A login or registration went through: the session takes the account, the pair is saved and
// the server panel built with the reply takes the form's place.
void accountSignedIn(engine::Node* form, const std::string& account, const std::string& password, const json& reply);

}  // namespace signin
