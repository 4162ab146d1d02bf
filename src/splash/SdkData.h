// sdkData: the sign-in state of the run. Only the fields that the account forms and the
// game-server login read and write live here so far; the distribution-SDK sign-in adds its own.
#pragma once

#include <optional>
#include <string>

#include "commonData/GameData.h"

struct SdkData {
    // The last sign-in reply, shared with the server panel and list (their choice is written
    // into it); null before a sign-in and after an SDK sign-out.
    SharedJson SERVER_DATA;
    std::string USER_ID;                  // the SDK's user id, empty without one
    std::string sid;                      // one SDK's session id
    std::optional<std::string> GR_TOKEN;  // one SDK's token, already form-encoded
};

// The one record for the whole run. Not for use from static initialisers of other files.
extern SdkData sdkData;
