/*
 * Turns command-line options into a renderer, an optional script and a frame loop around the
 * director. Initialisation must succeed before any frame runs, because frames use the renderer
 * without checking it. Each frame collects input, settles the time step, lets the script act,
 * advances the director and presents the picture. The run-for limit is measured on the director's
 * clock, not on real time, and the screenshot and tree dump follow once the loop has ended.
 */
#include "engine/director/Application.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/HttpClient.h"
#include "engine/testing/Script.h"

namespace engine {

// Scans from index 1, past the program name. On failure `error` holds the message, and options
// read before the bad one have already been stored in `out` or `rest`.
bool parseAppOptions(int argc, char** argv, AppOptions& out, std::vector<std::pair<std::string, std::string>>& rest,
                     std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next word as the value and steps past it, even when that word itself starts
        // with two dashes. It sets `error` when no word is left.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--window") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 16 || h < 16 || w > 16384 || h > 16384) {
                error = "--window wants WIDTHxHEIGHT, got " + v;
                return false;
            }
            out.width = w;
            out.height = h;
        } else if (a == "--run-for") {
            if (!value(v)) return false;
            char* end = nullptr;
            out.runFor = std::strtod(v.c_str(), &end);
            // A leftover character means the text was not purely a number, so "5s" is refused.
            // Negative values are refused because in the options they mean no time limit.
            if (!end || *end || out.runFor < 0) {
                error = "--run-for wants seconds, got " + v;
                return false;
            }
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (a == "--dump-tree") {
            if (!value(out.dumpTree)) return false;
        } else if (a == "--script") {
            if (!value(out.script)) return false;
        } else if (a.rfind("--", 0) == 0) {
            std::string val;
            // An unknown option takes the next word as its value unless that word starts with two
            // dashes. "--foo bar --baz" gives {--foo, bar} and {--baz, empty}. A plain word
            // straight after an unknown option is therefore never reported as unexpected.
            if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) val = argv[++i];
            rest.push_back({a, val});
        } else {
            error = "unexpected argument " + a;
            return false;
        }
    }
    return true;
}

Application::Application(AppOptions opts) : opts_(std::move(opts)) {}

// The order matters. The scenes are torn down while the renderer still exists, then the director's
// raw pointer to it is cleared, then the renderer goes, and SDL is shut down last.
Application::~Application() {
    Director::instance().reset();
    Director::instance().setRenderer(nullptr);
    renderer_.reset();
    SDL_Quit();
}

bool Application::init() {
    headless_ = opts_.headless;
    if (!headless_) {
        renderer_ = Renderer::createWindow(opts_.width, opts_.height, opts_.title);
        if (!renderer_) {
            log("no display available: running headless");
            headless_ = true;
        }
    }
    // Serves both a requested headless run and the fallback when no window could be made.
    if (headless_) renderer_ = Renderer::createOffscreen(opts_.width, opts_.height);
    if (!renderer_) return false;
    Director::instance().setRenderer(renderer_.get());
    if (!opts_.script.empty()) {
        std::string err;
        script_ = std::make_unique<Script>(Script::load(opts_.script, &err));
        if (!err.empty()) {
            log("script: " + err);
            return false;
        }
    }
    return true;
}

void Application::pollEvents() {
    SDL_Event e;
    EventDispatcher& ev = Director::instance().eventDispatcher();
    const View& view = renderer_->view();
    // Mouse positions arrive in window coordinates, while the dispatcher is given design
    // coordinates.
    auto toDesign = [&](int x, int y) { return view.toDesign(Vec2(float(x), float(y))); };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                // Resized, shown again, exposed: the window's pixels may be gone.
                renderer_->invalidate();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) ev.touchDown(0, toDesign(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                // Motion counts only while the left button is held, so the mouse acts as a single
                // finger with id 0 and hovering sends nothing.
                if (e.motion.state & SDL_BUTTON_LMASK) ev.touchMove(0, toDesign(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) ev.touchUp(0, toDesign(e.button.x, e.button.y));
                break;
            case SDL_KEYDOWN:
                // Escape and the Android back key go to the back handler even while a text field
                // has the input.
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                    ev.dispatchBack();
                } else if (auto* t = ev.textInputTarget()) {
                    if (e.key.keysym.sym == SDLK_BACKSPACE) t->deleteBackward();
                    if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) t->finishInput();
                }
                break;
            case SDL_TEXTINPUT:
                if (auto* t = ev.textInputTarget()) t->insertText(e.text.text);
                break;
            default:
                break;
        }
    }
}

bool Application::frame() {
    Director& d = Director::instance();
    const float frame = 1.0f / 60;
    if (quit_ || d.isEnded()) return false;
    float dt = frame;
    if (!headless_) {
        uint64_t now = SDL_GetTicks64();
        // Zero means no frame has run yet. A caller that drives frames itself thus starts with a
        // step of 0 instead of the whole time since SDL started.
        if (!lastTicks_) lastTicks_ = now;
        // The cap keeps a stall from becoming one huge step: after a pause of 2 s the clock moves
        // on by 0.1 s.
        if (!opts_.fixedStep) dt = std::min(0.1f, float(now - lastTicks_) / 1000.0f);
        lastTicks_ = now;
        pollEvents();
    } else {
        // Headless runs take no input but keep SDL's queue empty; SDL turns SIGTERM and
        // SIGINT into its quit event, which must not be flushed away with the rest.
        SDL_PumpEvents();
        if (SDL_HasEvent(SDL_QUIT)) quit_ = true;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // The clock runs as fast as frames are made, and a frame where nothing changed costs
        // next to nothing: while a request is out, give the network real time to answer.
        if (HttpClient::anyPending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Checked again because the events just read may have asked to quit.
    if (quit_) return false;
    // Shortens the final step to land on the limit: with a limit of 1 s and the clock at 0.99, a
    // step of 1/60 becomes 0.01. A limit of 0 ends the run before any frame is made. The small
    // tolerance absorbs rounding.
    if (opts_.runFor >= 0 && d.clock() + dt > opts_.runFor + 1e-9) {
        dt = float(opts_.runFor - d.clock());
        if (dt <= 1e-9) return false;
    }
    if (script_) script_->update(dt, renderer_.get());
    d.mainLoop(dt);
    bool last_frame = opts_.runFor >= 0 && d.clock() >= opts_.runFor - 1e-9;
    if (last_frame) return false;
    renderer_->present();
    return true;
}

int Application::run() {
    Director& d = Director::instance();
    lastTicks_ = SDL_GetTicks64();
    if (!headless_) SDL_StartTextInput();
    while (frame()) {
        if (!headless_) {
            // The tick count was taken at the start of the frame, so this covers the frame's own
            // work. A frame that took 5 ms waits 11 more, and one of 16 ms or longer does not
            // wait.
            uint64_t spent = SDL_GetTicks64() - lastTicks_;
            if (spent < 16) SDL_Delay(uint32_t(16 - spent));
        }
    }
    if (!opts_.screenshot.empty()) {
        // Draws the scene once more without advancing the clock, since the frame that ends the run
        // returns before it is presented.
        d.drawScene();
        if (!renderer_->saveScreenshot(opts_.screenshot)) return 1;
    }
    if (!opts_.dumpTree.empty()) {
        std::ofstream out(opts_.dumpTree);
        Scene* s = d.getRunningScene();
        // With no scene running the file is still created, but empty.
        out << (s ? s->dumpTree() : std::string());
    }
    return 0;
}

}  // namespace engine
