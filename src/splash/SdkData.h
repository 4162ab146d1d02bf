// sdkData: the sign-in state of the run: the last sign-in reply, the SDK's user id and tokens,
// the flag the sign-in poll reads, and the payment callback's marks.
#pragma once

#include <optional>
#include <string>

#include "commonData/GameData.h"

struct SdkData {
    // True when a sign-in result waits for the poll to build a new sign-in scene.
    bool IS_INTO_SERVER = false;
    // The last sign-in reply, shared with the server panel and list (their choice is written
    // into it); null before a sign-in, after an SDK sign-out and after a refused check.
    SharedJson SERVER_DATA;
    std::string USER_ID;  // the SDK's user id, empty without one
    std::string sid;      // one SDK's session id
    // One SDK's token as the SDK gave it, its line feeds made CR LF. It is held unencoded: the
    // transport form-encodes every value it sends, so encoding here would reach the server twice.
    std::optional<std::string> GR_TOKEN;
    // The scheduler key of the sign-in poll once it runs; empty before.
    std::string RUN_LOGIC;
    std::string PRODUCT_ID;  // the top-up screen's product before a direct SDK payment
    std::string BUY_ID;      // the payment callback's plugin id
    bool IS_BUY_SUCCSS = false;
    // Payment callbacks of the run, whatever their outcome: a product button waits for the next.
    unsigned BUY_CALLBACKS = 0;
};

// The one record for the whole run. Not for use from static initialisers of other files.
extern SdkData sdkData;

// The native side's payment callback: only a result of exactly "succss" or "SUCCSS" keeps the
// plugin id and marks the payment done; nothing in the client acts on the marks.
void java_callBackBuyData(const std::string& result, const std::string& pluginId);
