// The router's keys that follow the common opener pattern, one row each: gate, request, where
// the reply is kept, when the tutorial is told, what opens, and the hint for each refusal.
// Keys whose openers do more than this are code in UIManager.
#pragma once

#include <string_view>
#include <vector>

#include "base/Refusal.h"
#include "tool/JsonRead.h"

namespace router {

enum class Request {
    None,       // the screen is built at once
    Catalogue,  // send with the shared catalogue row `catalogue`
    Explicit,   // c/m to the game server with the fields, under the spinner
};

enum class Store {
    Never,
    OnOk,    // on an opening status, before the screen is built
    Always,  // on every reply, before the status is tested: a refusal replaces the entry
};

enum class Notice {
    None,
    Ok,       // on an opening status, before the screen is built
    OkAfter,  // on an opening status, once the screen is added
    Any,      // on every reply
    Call,     // as soon as the opener runs
};

// What the screen's create takes.
enum class Give {
    Nothing,
    Arg,          // the opener's argument
    ArgFirst,     // the first element of the argument (the second is a screen handed along)
    Reply,        // the reply itself
    ReplyPrice,   // the reply's price
};

// The refusal table is the screens' own form.
using kit::Hint;
using kit::HintForm;
using kit::Refusal;

struct KeyRow {
    const char* key;
    int gateLevel = 0;  // 0: none
    Hint gateHint = {};

    Request request = Request::None;
    const char* catalogue = "";
    const char* c = "";
    const char* m = "";
    json fields = json::object();       // set on the shared row, or sent in the explicit form
    std::vector<const char*> clear = {};  // cleared from the shared row before it is sent
    const char* argField = "";          // the argument (or its first element) goes in this field
    std::vector<const char*> argFields = {};  // these fields of a record argument are sent as they are

    const char* cacheKey = "";  // the screen row's: filled from the table of screens
    Store store = Store::Never;
    Notice notice = Notice::None;

    const char* screen = "";
    Give give = Give::Nothing;
    int z = 10;
    int tag = -1;
    bool background = false;        // replaces the background layer instead
    bool tabSwitch = false;         // the argument is a function called on success, first
    bool anyReply = false;          // opens on every reply
    std::vector<long long> opening = {1};
    bool statusAsNumber = false;    // the status is read as a number; else compared as it came
    std::vector<Refusal> refusals = {};
    Hint otherwise = {};            // for statuses not listed
    const char* fireAfter = "";     // a named event fired once the screen is added
    const char* forward = "";       // only opens this other key
};

const std::vector<KeyRow>& keyRows();
const KeyRow* findKeyRow(std::string_view key);

// The rows of the keys whose openers are code in UIManager (their second request, their choice
// of screen), for the refusals and the cache those openers read.
struct CodeRows {
    KeyRow countryMembers, countryRank;  // fu_12 by whether the player has a nation
    KeyRow dungeonJoin, worldBoss, tryPk, mailByName;
};
const CodeRows& codeRows();

// The screen classes those openers build, by key.
struct KeyScreen {
    std::string_view key, screen;
};
const std::vector<KeyScreen>& codeOpened();
// The classes that are background maps.
bool isMapClass(std::string_view className);

}  // namespace router
