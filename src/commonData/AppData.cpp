/*
 * Holds the process-wide APP_DATA record and the base address that may replace its endpoints.
 * applyEndpointOverride turns a base address into endpoint form, remembers it and writes it over
 * four endpoint fields. initPackageChannelInfo reads the remembered value back through
 * endpointOverride after assigning an edition record, which is how the override outlasts that
 * assignment.
 */
#include "commonData/AppData.h"

#include <cctype>

#include "commonData/EditionHosts.h"
#include "engine/base/Log.h"

namespace {

AppData makeAppData() {
    AppData d;
    d.T2_URL = std::string("http://") + HG_DEFAULT_GAME_HOST + "/index.php?";
    return d;
}

std::string& overrideBase() {
    static std::string base;
    return base;
}

bool startsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }
bool endsWith(const std::string& s, const std::string& p) {
    return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

}  // namespace

AppData APP_DATA = makeAppData();

std::string endpointFromBase(const std::string& base) {
    size_t schemeEnd = 0;
    if (startsWith(base, "http://")) schemeEnd = 7;
    else if (startsWith(base, "https://")) schemeEnd = 8;
    else return "";
    size_t hostEnd = base.find_first_of("/?", schemeEnd);
    std::string host = base.substr(schemeEnd, hostEnd == std::string::npos ? std::string::npos : hostEnd - schemeEnd);
    if (host.empty()) return "";
    // Letters, digits, dots and hyphens make a host name; the colon admits a port and the brackets
    // an IPv6 literal. The unsigned char matters because isalnum is undefined for negative values.
    for (unsigned char c : host)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != ':' && c != '[' && c != ']') return "";
    // A base ending in "?" is taken as a finished endpoint. Otherwise trailing slashes go first,
    // so a path "/x//" becomes "/x/index.php?".
    if (endsWith(base, "?")) return base;
    std::string url = base;
    while (url.size() > schemeEnd + host.size() && url.back() == '/') url.pop_back();
    if (endsWith(url, "/index.php")) return url + "?";
    return url + "/index.php?";
}

bool applyEndpointOverride(const std::string& base) {
    std::string url = endpointFromBase(base);
    if (url.empty()) {
        engine::log("endpoint override refused, not an http(s) base address: " + base);
        return false;
    }
    overrideBase() = url;
    APP_DATA.CHECK_UP_URL = url;
    APP_DATA.UC_URL = url;
    APP_DATA.GM_URL = url;
    APP_DATA.T2_URL = url;
    engine::log("endpoints point at " + url);
    return true;
}

void clearEndpointOverride() { overrideBase().clear(); }

const std::string& endpointOverride() { return overrideBase(); }
