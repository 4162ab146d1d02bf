// A plain-text list of steps driven against the live client, one step at a time between frames:
//   wait SECONDS | wait PATH | gone PATH | tap PATH | tap X Y | drag PATH PATH | drag X1 Y1 X2 Y2
//   type PATH TEXT... | clear PATH | back | screenshot FILE | dump FILE
// `type` adds to what the box holds (a saved account name, say); `clear` empties it first.
// PATH is a '/'-separated list of node names; a token holding blanks goes in double quotes.
// Lines starting with '#' are comments. A step naming a node that is not there yet (a reply still
// on its way) waits for it, frame after frame, until five seconds of real time and thirty of the
// clock have both gone by; `wait PATH` only waits for the node, and `gone PATH` waits, as long,
// until no node is there (a wait spinner, which takes every touch while it shows).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class Renderer;

class Script {
public:
    struct Step {
        std::string verb;
        std::vector<std::string> args;
        int line = 0;
    };
    // Parses the text; a bad line is reported in `error` and the script is empty.
    static Script parse(const std::string& text, std::string* error = nullptr);
    static Script load(const std::string& file, std::string* error = nullptr);

    // Runs what is due after this frame. Returns false once every step has run.
    bool update(float dt, Renderer* renderer);
    bool done() const { return next_ >= steps_.size() && !pendingUp_; }
    const std::vector<Step>& steps() const { return steps_; }

private:
    enum class Result { Done, Failed, NotYet };
    Result runStep(const Step& s, Renderer* renderer);
    std::vector<Step> steps_;
    size_t next_ = 0;
    double waitLeft_ = 0;
    // Gestures span frames: the queued moves and the release still to come.
    std::vector<Vec2> moves_;
    bool pendingUp_ = false;
    Vec2 upAt_;
    // Real-time deadline of the step waiting for its node; 0 when none waits.
    double waitingSince_ = 0;
    double waitedClock_ = 0;
};

}  // namespace engine
