// The distribution-SDK sign-in: the native side's sign-in callback, the account-server check of
// the editions that have one, and the poll that turns a sign-in result into a new sign-in scene.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "tool/JsonRead.h"

// The native side's sign-in callback. `msg` is "null" after a sign-out, else JSON text;
// `userId` is the SDK's user id, or "usermeg" to have the account server check the message.
// It only sets sdkData and sends the check: the change of scene is the poll's, on a frame.
void java_callBackServerData(const std::string& msg, const std::string& userId);

namespace sdksignin {

// An account-server check of one edition, built from the decoded native message.
struct Check {
    std::string c, m;
    json fields = json::object();
    bool spinner = false;  // under the wait spinner
    bool retries = false;  // sent again after a transport failure or an unreadable reply
    // Stored in sdkData before the check goes out.
    std::optional<std::string> userId, sid, grToken;
};

// Whether the edition's channel checks its SDK's sign-in at the account server.
bool hasCheck(int channel);
// The check of `channel` for `msg`; nothing when the channel has none or the message lacks a
// field the check reads (a field is text or a number).
std::optional<Check> checkFor(int channel, const json& msg);

// The pauses before each resend of a retried check; after the last one the network hint shows.
inline constexpr std::array<float, 5> kRetryDelays = {1, 2, 4, 8, 16};
inline constexpr const char* kPollKey = "sdk_sign_in_poll";
inline constexpr const char* kRetryKey = "sdk_check_retry";

// The form encoding the account server expects of the Grenlo token: line feeds become CR LF,
// every byte but ASCII letters, digits and spaces becomes %XX (upper case), spaces become '+'.
// The client sends the token through the transport's own encoding instead, which the server
// decodes to the same text.
std::optional<std::string> formEncodeToken(const std::optional<std::string>& token);
// The token as it is held and sent: only its line feeds made CR LF.
std::string crlfToken(const std::string& token);

// The login form of an SDK edition: starts the poll and installs the native callbacks the first
// time, then opens the SDK's sign-in.
void startSignIn();

}  // namespace sdksignin
