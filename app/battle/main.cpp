// The one-battle player: plays one battle report (a file, or standard input) on the battle scene
// over a stand-in root scene, headless on the virtual clock or in a window, without sign-in. It
// ends when the battle pops back to the root, or at --run-for.
//
// With --web it stands in for the web build's host page: only the web start-up runs, every
// report is handed to the web entry in turn, the next after each callJS(1), which prints one
// line; the last one's callJS ends the program.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameInit.h"
#include "base/Global.h"
#include "combat/BattleTrace.h"
#include "combat/CombatLoop.h"
#include "combat/CombatScene.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/View.h"
#include "net/Redact.h"
#include "tool/JsManager.h"
#include "tool/JsonRead.h"
#include "web/WebEntry.h"

namespace {

// splitOptions puts each report name in both report and reports, so report ends up holding the
// last one. Desktop play reads report, while playWeb reads the whole list.
struct BattleOptions {
    std::string report = "-";  // "-": standard input
    std::vector<std::string> reports;  // --web: every report, in turn
    std::string record, trace, dataDir, endpoint;
    double playTime = 1.3;
    bool noNative = false;
    bool web = false;
    unsigned seed = 1;
};

// Returns the exit code 2, so callers can write return usage(...). Start-up failures and input
// that is not a JSON object return 1 instead.
int usage(const std::string& why) {
    std::fprintf(stderr,
                 "battle: %s\n"
                 "usage: battle [REPORT|-] [--headless] [--window WxH] [--run-for S] [--screenshot F] [--dump-tree F]\n"
                 "              [--script F] [--data-dir D] [--endpoint URL] [--record F] [--play-time 1.3|2]\n"
                 "              [--no-native] [--seed N] [--trace F]\n"
                 "       battle --web REPORT... [the options above but --record and --endpoint]\n",
                 why.c_str());
    return 2;
}

std::string readAll(std::istream& in) { return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}; }

// Fails only when the file cannot be opened; an empty file succeeds with an empty text. The name
// "-" drains standard input, so a second "-" in a --web list has nothing left to read.
bool readText(const std::string& name, std::string& out) {
    if (name == "-") {
        out = readAll(std::cin);
        return true;
    }
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    out = readAll(in);
    return true;
}

// Our options come out of argv; what is left goes to the engine's reader.
bool splitOptions(int argc, char** argv, BattleOptions& ours, std::vector<char*>& engineArgs, std::string& error) {
    // The engine's reader gets a list shaped like argv, so the program name has to stay in slot 0.
    engineArgs.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the value and moves i past it, so the loop never sees it as
        // an option or a report. The argument is taken whatever it looks like: --record --web
        // names a record file called "--web".
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--record") {
            if (!value(ours.record)) return false;
        } else if (a == "--trace") {
            if (!value(ours.trace)) return false;
        } else if (a == "--data-dir") {
            if (!value(ours.dataDir)) return false;
        } else if (a == "--endpoint") {
            if (!value(ours.endpoint)) return false;
        } else if (a == "--play-time") {
            if (!value(v)) return false;
            char* end = nullptr;
            ours.playTime = std::strtod(v.c_str(), &end);
            // Trailing text leaves end on a non-zero character, so 1.3x is refused. An empty value
            // parses as 0 and fails the range test, and writing the test as !(x > 0) turns NaN
            // away too.
            if (!end || *end || !(ours.playTime > 0)) {
                error = "--play-time wants a factor above 0, got " + v;
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            const unsigned long n = std::strtoul(v.c_str(), &end, 10);
            // The empty text needs its own test: strtoul gives 0 for it with end on the
            // terminator, which would pass as a proper number.
            if (v.empty() || !end || *end) {
                error = "--seed wants a whole number, got " + v;
                return false;
            }
            ours.seed = unsigned(n);
        } else if (a == "--no-native") {
            ours.noNative = true;
        } else if (a == "--web") {
            ours.web = true;
        } else if (a == "--window" || a == "--run-for" || a == "--screenshot" || a == "--dump-tree" || a == "--script") {
            // These engine options travel with their value. Otherwise the 5 of --run-for 5 would
            // come round the loop again and be taken for a report name. With no value left, the
            // option goes alone and the engine's reader decides.
            engineArgs.push_back(argv[i]);
            if (i + 1 < argc) engineArgs.push_back(argv[++i]);
        } else if (a == "-" || a.rfind("--", 0) != 0) {
            // Only a leading "--" marks an option here, so a name such as -x counts as a report.
            ours.reports.push_back(a);
            ours.report = a;
        } else {
            // Unknown options are not refused here. Those the engine's reader does not take either
            // come back in rest, and main reports the first of them.
            engineArgs.push_back(argv[i]);
        }
    }
    // Ends the list with a null as argv does; main passes size() - 1 so that it is not counted.
    engineArgs.push_back(nullptr);
    // Checked after the loop because --web may stand behind the report names.
    if (!ours.web && ours.reports.size() > 1) {
        error = "one report only, got " + ours.reports[1];
        return false;
    }
    if (ours.web && (!ours.record.empty() || !ours.endpoint.empty())) {
        error = "--web has no player record and no game server";
        return false;
    }
    return true;
}

// The host page's side of the bridge: one line per callJS, then the next report, or the end.
class HostPage : public engine::JsManager {
public:
    explicit HostPage(std::vector<std::string> texts) : texts_(std::move(texts)) {}
    void callJS(int code) override {
        std::printf("callJS %d\n", code);
        // Flushed at once so that a program reading through a pipe sees each call as it happens.
        std::fflush(stdout);
        if (code == 1) next();
    }
    // Hands the next report to the web entry; false when none is left.
    bool next() {
        if (next_ >= texts_.size()) {
            engine::Director::instance().end();
            done_ = true;
            return false;
        }
        // next_ moves on before JsEnter runs, so a callJS(1) made from inside that call takes the
        // following text, not the same one again.
        web::JsEnter(texts_[next_++]);
        return true;
    }
    bool done() const { return done_; }

private:
    std::vector<std::string> texts_;
    size_t next_ = 0;
    bool done_ = false;
};

int playWeb(const BattleOptions& ours, engine::Application& app) {
    std::vector<std::string> texts;
    // Without a report name the list is just "-", standard input. Every text is read before the
    // application starts, so one unreadable name means nothing is played.
    for (const std::string& name : ours.reports.empty() ? std::vector<std::string>{"-"} : ours.reports) {
        std::string text;
        if (!readText(name, text)) return usage("cannot read the report " + name);
        texts.push_back(std::move(text));
    }
    if (!app.init()) return 1;
    if (!web::webStartUp()) return 1;
    APP_DATA.IS_XOCDE = !ours.noNative;
    gameData.PLAY_TIME = ours.playTime;
    setCombatRandom(seededBattleRandom(ours.seed));
    auto host = std::make_shared<HostPage>(std::move(texts));
    // The host must be in place before the first next(), since a report can answer through callJS
    // while JsEnter is still running.
    engine::setJsManager(host);
    host->next();
    // Every report may have ended at once (none decoded): nothing is left to run.
    const int rc = host->done() && !engine::Director::instance().getRunningScene() ? 0 : app.run();
    engine::setJsManager(nullptr);
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    engine::setDesignSize({APP_DATA.APP_WIDTH, APP_DATA.APP_HEIGHT});
    BattleOptions ours;
    std::vector<char*> engineArgs;
    std::string error;
    if (!splitOptions(argc, argv, ours, engineArgs, error)) return usage(error);
    engine::AppOptions opts;
    opts.title = "battle";
    std::vector<std::pair<std::string, std::string>> rest;
    if (!engine::parseAppOptions(int(engineArgs.size()) - 1, engineArgs.data(), opts, rest, error)) return usage(error);
    if (!rest.empty()) return usage("unknown option " + rest.front().first);

    json report, record;
    if (!ours.web) {
        std::string reportText;
        if (!readText(ours.report, reportText)) return usage("cannot read the report " + ours.report);
        report = jsonDecode(reportText);
        // Also stops valid JSON of another kind, such as an array or a bare number.
        if (!report.is_object()) {
            std::fprintf(stderr, "battle: the report is not a JSON object; nothing played\n");
            return 1;
        }
    }
    if (!ours.record.empty()) {
        std::string text;
        if (!readText(ours.record, text)) return usage("cannot read the player record " + ours.record);
        record = jsonDecode(text);
        if (!record.is_object()) {
            std::fprintf(stderr, "battle: the player record is not a JSON object\n");
            return 1;
        }
    }
    std::ofstream traceFile;
    if (!ours.trace.empty()) {
        traceFile.open(ours.trace, std::ios::binary | std::ios::trunc);
        if (!traceFile) return usage("cannot write the trace " + ours.trace);
        // The sink refers to the local traceFile, so it is cleared after the run while the file
        // still exists. Flushing each line keeps the trace readable up to the point where a run
        // breaks off.
        setBattleTraceSink([&traceFile](const std::string& line) { traceFile << line << '\n' << std::flush; });
    }

    engine::setLogFilter([](const std::string& line) { return redactCredentials(line); });
    engine::FileUtils::setAppName(HG_APP_NAME);
    engine::FileUtils& files = engine::FileUtils::instance();
    if (!ours.dataDir.empty()) files.setWritablePath(ours.dataDir);
    // The web run leaves before the search folders and the game's own start-up are set up, because
    // playWeb calls web::webStartUp instead.
    if (ours.web) {
        engine::Application app(opts);
        const int rc = playWeb(ours, app);
        setBattleTraceSink(nullptr);
        // The scenes and globals are dropped while app is still alive; app itself goes on return.
        engine::Director::instance().reset();
        Global::reset();
        return rc;
    }
    files.addResolutionFolder("src");
    files.addResolutionFolder("res");
    files.addSearchPath("res/");
    if (!ours.endpoint.empty() && !applyEndpointOverride(ours.endpoint)) return usage("bad --endpoint " + ours.endpoint);

    engine::Application app(opts);
    if (!app.init()) return 1;
    if (!game_login_pre_init() || !game_enter_init()) return 1;
    game_loading_pic();

    APP_DATA.IS_XOCDE = !ours.noNative;
    gameData.PLAY_TIME = ours.playTime;
    // record is null unless --record was given; HERO_INFO then stays as the start-up left it.
    if (!record.is_null()) gameData.HERO_INFO = std::make_shared<json>(std::move(record));
    setCombatRandom(seededBattleRandom(ours.seed));
    // Stored as a caller stores a report before it pushes the battle.
    gameData.COMBAT_INFO = std::make_shared<json>(std::move(report));

    auto root = engine::Scene::create();
    root->setName("battle_root");
    // Counts how often the root is entered: entry 1 pushes the battle, and entry 2, when the
    // battle has popped, writes the closing trace line and ends the run. The callback holds the
    // counter by reference, so it must outlive app.run().
    int entries = 0;
    root->setOnEnterCallback([&entries] {
        if (++entries == 1) {
            engine::Director::instance().pushScene(CombatScene::create());
            return;
        }
        battleTrace("root");
        engine::Director::instance().end();
    });
    engine::Director::instance().runWithScene(root);
    const int rc = app.run();
    // Cleared before the reset, so taking the scenes down adds no lines to the trace.
    setBattleTraceSink(nullptr);
    engine::Director::instance().reset();
    Global::reset();
    return rc;
}
