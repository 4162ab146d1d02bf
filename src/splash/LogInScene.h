// LogInScene: the sign-in scene. It shows the account forms when no sign-in reply is known, or
// the chosen-server panel built with the reply it is given.
#pragma once

#include <memory>
#include <string>

#include "commonData/GameData.h"
#include "engine/scene/Scene.h"
#include "tool/JsonRead.h"

class LogInScene : public engine::Scene {
public:
    static constexpr const char* kSheet = "splash/splashImgs.plist";
    static constexpr int kFormZ = 10;

    // Without a reply (or with an empty one): the login form. With one: the server panel, which
    // shares that very reply.
    static std::shared_ptr<LogInScene> create(SharedJson reply = nullptr);
    const char* typeName() const override { return "LogInScene"; }

    void onEnter() override;

private:
    void init(SharedJson reply);
};

// Hands LogInScene to the start-up's sign-in hook. Idempotent.
void registerLogInScene();

// What the sign-in screens share.
namespace signin {

inline constexpr int kCheckHintZ = 15;
inline constexpr int kRefusalHintZ = 20;
inline constexpr int kLoginRefusalZ = 50;

// A hint toast on the running scene.
void showHint(const std::string& text, int z);
// The reply's refusal text under `field`, or the general failure text when it has none.
std::string refusalText(const json& reply, const char* field);
// Adds `next` to the parent of `old` at z and removes `old`: how the forms, the panel and the
// list take one another's place.
void replaceWith(engine::Node* old, const std::shared_ptr<engine::Node>& next, int z);
// A layout of the sign-in screens by file name under login/, added as the child of `owner`;
// null (logged) when it cannot be loaded.
engine::Node* loadInto(engine::Node& owner, const std::string& file);
// Opens the wait spinner on the running scene and returns that scene for closeWait.
std::weak_ptr<engine::Node> openWait();
// Closes one spinner, but only while the scene that openWait gave still runs: a reply that
// outlives its screen's scene must not take the spinner of another request off the scene now
// running, which would free that screen's buttons while its own request is out.
void closeWait(const std::weak_ptr<engine::Node>& scene);
// The account id of a sign-in reply for TOKEN_UID: its `uid` when that is text or a number,
// else null (a list or record there is no id, and would go out as an empty token_uid).
json replyUid(const json& reply);
// A text of the table when it has one, else the fallback key's text.
std::string textOr(const char* key, const char* fallbackKey);

}  // namespace signin
