/*
 * Reads a test script, one step per line, and plays it against the running scene. Parsing checks
 * every line's verb and argument count and gives an empty script on the first bad one. The caller
 * then calls update once per frame: it first finishes the touch or wait left by an earlier step,
 * then runs further steps until one needs another frame. Steps that name a node can answer NotYet,
 * which keeps the script on the same step and tries it again on the next call.
 */
#include "engine/testing/Script.h"


#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"

namespace engine {

namespace {
// Splits a line at blanks, with double quotes keeping blanks inside one token: tap "big button"
// gives two tokens. A quote counts only at the start of a token, there is no escape for it, and
// one left open sets ok to false.
std::vector<std::string> tokenize(const std::string& line, bool* ok) {
    std::vector<std::string> out;
    size_t i = 0;
    *ok = true;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string tok;
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                *ok = false;
                return out;
            }
            tok = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
            tok = line.substr(i, end - i);
            i = end;
        }
        out.push_back(tok);
    }
    return out;
}

// The whole string must be used up by the conversion, so "1.5" is a number and "1.5x" or an empty
// string is not.
bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

bool pointOf(const std::vector<std::string>& a, size_t at, Vec2* p) {
    if (at + 1 >= a.size() || !isNumber(a[at]) || !isNumber(a[at + 1])) return false;
    *p = Vec2(std::stof(a[at]), std::stof(a[at + 1]));
    return true;
}

// A node a tap names is first brought into view, as a player scrolls a list to a row.
bool nodePoint(const std::string& path, Vec2* p, bool reveal = false) {
    Node* n = findNodeByPath(Director::instance().getRunningScene(), path);
    if (!n) return false;
    if (reveal) bringIntoView(n);
    *p = Harness::centerOf(n);
    return true;
}

double realSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A node wait is given up only when both limits have passed: 5 seconds of real time and 30 seconds
// of frame time.
constexpr double kNodeWait = 5.0;
// A node that comes after an animation needs clock time too: a slow machine must not give up on
// a battle's result screen before the battle has been played.
constexpr double kNodeWaitClock = 30.0;
}  // namespace

Script Script::parse(const std::string& text, std::string* error) {
    Script s;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        bool ok = true;
        auto toks = tokenize(line, &ok);
        if (!ok) {
            if (error) *error = "line " + std::to_string(number) + ": unclosed quote";
            return {};
        }
        // Blank lines and comments are skipped, but they were counted, so the step's line number
        // matches the text.
        if (toks.empty() || toks[0][0] == '#') continue;
        Step st{toks[0], {toks.begin() + 1, toks.end()}, number};
        const std::string& v = st.verb;
        size_t n = st.args.size();
        // runStep indexes its arguments without checking their number again and relies on this
        // test.
        bool valid = ((v == "wait" || v == "gone") && n == 1) || (v == "tap" && (n == 1 || n == 2)) ||
                     (v == "drag" && (n == 2 || n == 4)) || (v == "type" && n >= 1) || (v == "clear" && n == 1) || (v == "back" && n == 0) ||
                     (v == "screenshot" && n == 1) || (v == "dump" && n == 1);
        if (!valid) {
            if (error) *error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return {};
        }
        s.steps_.push_back(std::move(st));
    }
    return s;
}

Script Script::load(const std::string& file, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        if (error) *error = "cannot open " + file;
        return {};
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), error);
}

bool Script::update(float dt, Renderer* renderer) {
    EventDispatcher& ev = Director::instance().eventDispatcher();
    // One touch event goes out per call, moves first and the release last, so the scene gets a
    // frame between them. A drag thus takes ten calls: the press, eight moves and the release.
    if (!moves_.empty()) {
        ev.touchMove(0, moves_.front());
        moves_.erase(moves_.begin());
        return true;
    }
    if (pendingUp_) {
        ev.touchUp(0, upAt_);
        pendingUp_ = false;
        return true;
    }
    if (waitLeft_ > 0) {
        waitLeft_ -= dt;
        if (waitLeft_ > 1e-9) return true;
        waitLeft_ = 0;
    }
    // Steps that finish at once follow each other within one call; a started wait or a pressed
    // finger ends the call.
    while (next_ < steps_.size()) {
        const Step& s = steps_[next_];
        Result r = runStep(s, renderer);
        if (r == Result::NotYet) {
            // Zero means that no wait is under way. The start is noted at the first NotYet and
            // cleared when the step ends, so each step gets its full time.
            if (waitingSince_ == 0) {
                waitingSince_ = realSeconds();
                waitedClock_ = 0;
            }
            waitedClock_ += dt;
            if (realSeconds() - waitingSince_ < kNodeWait || waitedClock_ < kNodeWaitClock) {
                // Headless frames run as fast as they can: give the network real time.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return true;
            }
            log("script: line " + std::to_string(s.line) + (s.verb == "gone" ? ": still a node at " : ": no node at ") + s.args[0]);
            r = Result::Failed;
        }
        waitingSince_ = 0;
        ++next_;
        if (r == Result::Failed) continue;  // logged and skipped
        if (waitLeft_ > 0 || pendingUp_) return true;
    }
    return !done();
}

Script::Result Script::runStep(const Step& s, Renderer* renderer) {
    EventDispatcher& ev = Director::instance().eventDispatcher();
    const auto& a = s.args;
    auto done = [](bool ok) { return ok ? Result::Done : Result::Failed; };
    if (s.verb == "wait") {
        // An argument that reads as a number is a time in seconds, so a node with a name like "12"
        // cannot be waited for here.
        if (!isNumber(a[0]))
            return findNodeByPath(Director::instance().getRunningScene(), a[0]) ? Result::Done : Result::NotYet;
        waitLeft_ = std::stod(a[0]);
        return Result::Done;
    }
    if (s.verb == "gone")
        return findNodeByPath(Director::instance().getRunningScene(), a[0]) ? Result::NotYet : Result::Done;
    if (s.verb == "tap") {
        Vec2 p;
        if (a.size() == 2) {
            if (!pointOf(a, 0, &p)) return Result::Failed;
        } else if (!nodePoint(a[0], &p, true)) {
            return Result::NotYet;
        }
        ev.touchDown(0, p);
        pendingUp_ = true;
        upAt_ = p;
        return Result::Done;
    }
    if (s.verb == "drag") {
        Vec2 from, to;
        if (a.size() == 4) {
            if (!pointOf(a, 0, &from) || !pointOf(a, 2, &to)) return Result::Failed;
        } else if (!nodePoint(a[0], &from) || !nodePoint(a[1], &to)) {
            return Result::NotYet;
        }
        ev.touchDown(0, from);
        // The moves are only queued here, and update sends them. From x = 0 to x = 80 they are 10,
        // 20 and so on up to 80, so the last one is already at the release point.
        for (int i = 1; i <= 8; ++i) moves_.push_back(from + (to - from) * (float(i) / 8));
        pendingUp_ = true;
        upAt_ = to;
        return Result::Done;
    }
    if (s.verb == "type" || s.verb == "clear") {
        Node* n = findNodeByPath(Director::instance().getRunningScene(), a[0]);
        if (!n) return Result::NotYet;
        auto* target = dynamic_cast<TextInputTarget*>(n);
        if (!target) {
            log("script: line " + std::to_string(s.line) + ": " + a[0] + " is no edit box");
            return Result::Failed;
        }
        // The box takes the focus before its text changes, and keeps it for the steps that follow.
        ev.setTextInputTarget(target);
        if (s.verb == "clear") {
            target->clearText();
            return Result::Done;
        }
        std::string text;
        // Words are joined with single blanks, so a run of blanks in the script shrinks to one
        // unless the text is quoted.
        for (size_t i = 1; i < a.size(); ++i) text += (i > 1 ? " " : "") + a[i];
        target->insertText(text);
        return Result::Done;
    }
    if (s.verb == "back") {
        ev.dispatchBack();
        return Result::Done;
    }
    if (s.verb == "screenshot") {
        if (!renderer) return Result::Failed;
        // The scene is drawn first because the frames before this step may have run without
        // drawing.
        Director::instance().drawScene();
        return done(renderer->saveScreenshot(a[0]));
    }
    if (s.verb == "dump") {
        std::ofstream out(a[0]);
        Scene* sc = Director::instance().getRunningScene();
        out << (sc ? sc->dumpTree() : std::string());
        // A file that could not be opened leaves the stream in a failed state, which fails the
        // step. With no running scene the dump is an empty file.
        return done(bool(out));
    }
    return Result::Failed;
}

}  // namespace engine
