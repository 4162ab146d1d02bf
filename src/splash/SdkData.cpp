/*
 * Defines the one sdkData record and the payment callback, which counts each call before it tests
 * the result.
 */
#include "splash/SdkData.h"

SdkData sdkData;

void java_callBackBuyData(const std::string& result, const std::string& pluginId) {
    ++sdkData.BUY_CALLBACKS;
    if (result != "succss" && result != "SUCCSS") return;
    sdkData.BUY_ID = pluginId;
    sdkData.IS_BUY_SUCCSS = true;
}
