/*
 * Builds the table of edition records and copies the chosen one into APP_DATA. The rows come from
 * one development record plus one or two records for each firm in kFirms, and are looked up by
 * text key. initPackageChannelInfo finds the row named by APP_DATA.PACKAGE_CHANNEL, assigns it and
 * then lays the endpoint override, if there is one, over the three URLs the record brought.
 */
#include "commonData/ChannelInfo.h"

#include <algorithm>

#include "commonData/AppData.h"
#include "commonData/EditionHosts.h"
#include "engine/base/Log.h"

namespace {

std::string endpoint(const std::string& hostAndPort) { return "http://" + hostAndPort + "/index.php?"; }

std::string distEndpoint(const char* port) { return endpoint(std::string(HG_DIST_HOST) + ":" + port); }

// The module loader is handed a folder in this form: every "." written as "&".
std::string citeForm(std::string path) {
    // For example "/data/data/com.vintrel.dev/files/" becomes "/data/data/com&vintrel&dev/files/".
    std::replace(path.begin(), path.end(), '.', '&');
    return path;
}

EditionRecord devRecord() {
    EditionRecord r;
    r.PATH_FIND = "/data/data/com.vintrel.dev/files/";
    r.PATH_CITE = citeForm(r.PATH_FIND);
    r.CHANNEL = 1000;
    r.ANY_CHANNEL = 0;
    r.IS_OPEN_SDK = false;
    r.IS_OPEN_DATAEYE = false;
    r.ID_OPEN_SHARE = false;
    r.LANG = "zh-cn";
    r.UC_URL = endpoint(HG_DEV_ACCOUNT_HOST);
    r.GM_URL = endpoint(HG_DEV_MAIL_HOST);
    r.CHECK_UP_URL = endpoint(HG_DEV_UPDATE_HOST);
    r.UPDATA_DEBUG = 1;
    return r;
}

// One row describes a firm once; firmRecord expands it into a full record, and debugTwin asks for
// a second one.
struct Firm {
    const char* word;   // the key is "VINTREL_" + word
    const char* appId;  // names the private files folder
    int channel;
    int anyChannel;
    bool dataEye;
    bool share;
    bool debugTwin;
};

// Tessik, Mornak, Falvie and Quibra have the channels their sign-in checks are keyed by; the
// other firms take free numbers of the same range and go through the generic SDK login.
const Firm kFirms[] = {
    {"TESSIK", "com.vintrel.tessik", 1001, 255, true, true, true},
    {"MORNAK", "com.vintrel.mornak", 1003, 0, true, false, true},
    {"PELLOW", "com.vintrel.pellow", 1002, 0, true, false, true},
    {"QUENTAR", "com.vintrel.quentar", 1004, 255, true, false, true},
    {"DRISKO", "com.vintrel.drisko", 1005, 0, true, false, false},
    {"MARVIK", "com.vintrel.marvik", 1007, 255, true, false, true},
    {"FALVIE", "com.vintrel.falvie", 1006, 0, true, false, true},
    {"QUIBRA", "com.vintrel.quibra", 1011, 0, true, false, true},
    {"TOMSEL", "com.vintrel.tomsel", 1008, 0, true, false, true},
    {"BRANEK", "com.vintrel.branek", 1009, 0, true, false, true},
    {"OSTREL", "com.vintrel.ostrel", 1010, 0, true, false, true},
    {"FENNIC", "com.vintrel.fennic", 1012, 0, true, false, true},
    {"HALVOR", "com.vintrel.halvor", 1013, 0, true, false, true},
    {"YARLIN", "com.vintrel.yarlin", 1014, 0, true, false, true},
    // The three Grenlo editions share one sign-in check (channels 1300 to 1302).
    {"GRENLO", "com.vintrel.grenlo", 1300, 0, true, false, true},
    {"GRENLO2", "com.vintrel.grenlo2", 1301, 0, true, false, true},
    {"GRENLO3", "com.vintrel.grenlo3", 1302, 0, true, false, true},
};

// The debug argument reaches UPDATA_DEBUG alone, so a firm's twin shares its channel, files folder
// and endpoints with the plain edition.
EditionRecord firmRecord(const Firm& f, int debug) {
    EditionRecord r;
    r.PATH_FIND = std::string("/data/data/") + f.appId + "/files/";
    r.PATH_CITE = citeForm(r.PATH_FIND);
    r.CHANNEL = f.channel;
    r.ANY_CHANNEL = f.anyChannel;
    r.IS_OPEN_SDK = true;
    r.IS_OPEN_DATAEYE = f.dataEye;
    r.ID_OPEN_SHARE = f.share;
    r.LANG = "zh-cn";
    r.UC_URL = distEndpoint(HG_DIST_ACCOUNT_PORT);
    r.GM_URL = distEndpoint(HG_DIST_MAIL_PORT);
    r.CHECK_UP_URL = distEndpoint(HG_DIST_UPDATE_PORT);
    r.UPDATA_DEBUG = debug;
    return r;
}

std::vector<ChannelTable::Row> buildRows() {
    std::vector<ChannelTable::Row> rows;
    rows.emplace_back("DEBUG", devRecord());
    for (const Firm& f : kFirms) {
        std::string key = std::string("VINTREL_") + f.word;
        rows.emplace_back(key, firmRecord(f, 0));
        // TESSIK gives both VINTREL_TESSIK and VINTREL_TESSIK_DEBUG, while DRISKO, with debugTwin
        // false, gives only VINTREL_DRISKO.
        if (f.debugTwin) rows.emplace_back(key + "_DEBUG", firmRecord(f, 1));
    }
    return rows;
}

}  // namespace

// An exact, case-sensitive scan that returns the first match. The pointer refers into the table's
// own rows, so it must not outlive the table.
const EditionRecord* ChannelTable::find(const std::string& key) const {
    for (const Row& row : rows_)
        if (row.first == key) return &row.second;
    return nullptr;
}

const ChannelTable& channelInfoTable() {
    // Being a function-local static, the table is built on the first call, whichever file's
    // initialiser makes it. The ChannelInfo reference below is bound during this file's own
    // initialisation, so static initialisers elsewhere should call the function.
    static const ChannelTable table{buildRows()};
    return table;
}

const ChannelTable& ChannelInfo = channelInfoTable();

bool initPackageChannelInfo() {
    const EditionRecord* r = channelInfoTable().find(APP_DATA.PACKAGE_CHANNEL);
    if (!r) {
        engine::log("initPackageChannelInfo: no edition record for PACKAGE_CHANNEL \"" +
                    APP_DATA.PACKAGE_CHANNEL + "\"");
        return false;
    }
    // The cast limits the assignment to the inherited fields: PACKAGE_CHANNEL, T2_URL and the
    // screen settings keep their values. It also overwrites the three service URLs, so the
    // override has to be applied after it. T2_URL needs no second write, since the record does not
    // contain it.
    static_cast<EditionRecord&>(APP_DATA) = *r;
    const std::string& base = endpointOverride();
    if (!base.empty()) {
        APP_DATA.UC_URL = base;
        APP_DATA.GM_URL = base;
        APP_DATA.CHECK_UP_URL = base;
    }
    return true;
}
