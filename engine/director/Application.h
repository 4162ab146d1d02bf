// The frame loop of a running program: a window with real time, or headless with a virtual
// clock that runs as fast as it can. Input from SDL becomes touches, the back key and text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class Script;

struct AppOptions {
    bool headless = false;
    int width = int(designSize().width), height = int(designSize().height);
    double runFor = -1;          // clock seconds before quitting; < 0 runs until closed
    std::string screenshot;      // PNG of the last frame
    std::string dumpTree;        // tree dump of the last frame
    std::string script;          // steps to drive
    std::string title = "client";
    // Every frame advances the clock 1/60 s, as headless runs do, so a windowed run can be
    // compared frame for frame with a headless one.
    bool fixedStep = false;
};

// Reads --headless, --window WxH, --run-for S, --screenshot F, --dump-tree F, --script F.
// Options it does not know are left in `rest` for the caller. Returns false on a bad value.
bool parseAppOptions(int argc, char** argv, AppOptions& out, std::vector<std::pair<std::string, std::string>>& rest,
                     std::string& error);

class Application {
public:
    explicit Application(AppOptions opts);
    ~Application();
    // Opens the window (or the offscreen surface where no display answers).
    bool init();
    bool headless() const { return headless_; }
    Renderer* renderer() const { return renderer_.get(); }
    // Runs frames until the director ends, the window closes, a quit arrives (SIGTERM and SIGINT
    // included) or the run-for time is over; the screenshot and tree dump are written either way.
    int run();

    // One frame of run(); false once the run is over. A page, which owns its loop, calls it
    // once per animation frame instead of run().
    bool frame();

private:
    void pollEvents();
    AppOptions opts_;
    uint64_t lastTicks_ = 0;
    bool headless_ = false;
    bool quit_ = false;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Script> script_;
};

}  // namespace engine
