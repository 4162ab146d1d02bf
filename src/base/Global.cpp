/*
 * Holds the two parts of the registry that need code: decoding JSON without exceptions, and
 * emptying the registry in a fixed order.
 */
#include "base/Global.h"

#include "dataManager/ActivityDataManager.h"
#include "dataManager/GkDataManager.h"
#include "dialog/DropHintLayer.h"
#include "dialog/HintDialog.h"
#include "engine/platform/CredentialStore.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/DataManager.h"
#include "manager/DialogManager.h"
#include "manager/FrameManager.h"
#include "manager/LocalDataManager.h"
#include "manager/GKManager.h"
#include "manager/MusicManager.h"
#include "manager/PathManager.h"
#include "manager/ScreenAdapterManager.h"
#include "manager/TimerManager.h"
#include "manager/UIManager.h"
#include "net/HttpManager.h"
#include "net/HttpMessage.h"
#include "net/HttpTransport.h"
#include "tool/ExTool.h"

// With exceptions off the parser returns a discarded value for bad text, which becomes a JSON null
// here. The valid text null gives the same result, so a caller can't tell the two apart.
nlohmann::json JsonDecoder::decode(std::string_view text) const {
    nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return nullptr;
    return value;
}

void Global::reset() {
    // Users before what they use: the transport outlives the manager that posts through it.
    dataManager.reset();
    dialogManager.reset();
    musicManager.reset();
    gkManager.reset();
    guide.reset();
    uiMgr.reset();
    baseMgr.reset();
    // unframe has to run while the timer manager still exists; an entry never filled is skipped.
    if (timerMgr) timerMgr->unframe();
    timerMgr.reset();
    pathMgr.reset();
    frameMsg.reset();
    scrAdapter.reset();
    httpMgr.reset();
    netMgr.reset();
    dataMgr.reset();
    drophint.reset();
    hint.reset();
    json.reset();
    localData.reset();
    exTool.reset();
    transport.reset();
    sound.reset();
    credentials.reset();
    // Not owned, so the pointer is only forgotten.
    store = nullptr;
}
