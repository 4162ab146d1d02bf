// Stand-ins for the screens, maps and battle scene that the router opens before their own
// classes exist. Each shows the class it stands for and what it was given, so a run reaches
// every key and a test sees what would have been built.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "engine/scene/Scene.h"
#include "manager/RouterScreens.h"
#include "tool/JsonRead.h"

// What a stand-in is built from.
struct StandInSpec {
    std::string className;  // the class it stands for; also its node name
    std::string key;        // the router key that opened it
    json given;             // the argument or reply its create would take (null: none)
    std::string cacheKey;   // read back from the reply cache when built; empty: none
    std::string handed;     // the name of a screen handed to it, if any
    int windowId = 0;       // pushed on the tutorial's window stack while shown; 0: none
};

// A feature screen: its class name, what it was given, its cached reply and a close button.
class StandInLayer : public kit::Screen<StandInLayer>, public RefreshableScreen, public DungeonScreen {
public:
    static constexpr kit::Files kFiles{.layout = "standin/standin_screen.json"};
    static inline const std::vector<std::string> kWidgets = {"class_name", "given", "cached", "close_btn"};
    const char* typeName() const override { return "StandInLayer"; }

    void onEnter() override;
    void onExit() override;
    void updataLayer(const json& data) override;
    void upadate_myteam() override;

    const StandInSpec& spec() const { return spec_; }
    // The cached reply as create read it (null when none was cached).
    const json& cached() const { return cached_; }
    int updates() const { return updates_; }

private:
    friend class kit::Screen<StandInLayer>;
    void init(StandInSpec spec);
    void show(const std::string& widget, const std::string& text);

    StandInSpec spec_;
    json cached_;
    int updates_ = 0;
};

// A background map (world, region, stage, island, home city) built from its data record.
class StandInMapLayer : public kit::Screen<StandInMapLayer>, public RefreshableScreen {
public:
    static constexpr kit::Files kFiles{.layout = "standin/standin_map.json"};
    static inline const std::vector<std::string> kWidgets = {"class_name", "place", "given"};
    const char* typeName() const override { return "StandInMapLayer"; }

    void onEnter() override;
    void onExit() override;
    void updataLayer(const json& data) override;

    const StandInSpec& spec() const { return spec_; }

private:
    friend class kit::Screen<StandInMapLayer>;
    void init(StandInSpec spec);

    StandInSpec spec_;
};

// A short, printable view of a value: at most `maxBytes`, cut on a character boundary.
std::string standInSummary(const json& value, size_t maxBytes = 240);
