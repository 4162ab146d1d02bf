// The letterboxed story dialogue of battles and maps: bars slide in at the top and bottom, the
// speaker's portrait slides in from the left and the talk box shows one line a tap. After the
// last line a tap removes the layer; leaving, it tells the dialog queue a dialog finished and
// runs the back function. It swallows every touch while it is up.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Files.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "tool/JsonRead.h"

namespace engine {
class Label;
}

class PlotDialogueLayer : public engine::Layer {
public:
    struct Line {
        long long image = 0;  // 0: the player's own portrait
        std::string content;
    };

    static constexpr int kTouchPriority = -128;
    static constexpr float kBarHeight = 120;
    static constexpr float kBarTime = 0.15f;
    static constexpr float kPortraitX = 200;
    static constexpr float kPortraitTime = 0.3f;
    static constexpr kit::Files kFiles{.sheet = "guide/guideImgsPls.plist"};

    static std::shared_ptr<PlotDialogueLayer> create(std::vector<Line> lines);
    // Lines in the server's form: a list (or "1", "2", ... object) of {image, content}; an
    // image may come as text.
    static std::shared_ptr<PlotDialogueLayer> create(const json& lines);
    const char* typeName() const override { return "PlotDialogueLayer"; }

    // The back function as a plain function, or as a method of an object held weakly: a back
    // function whose object is gone is not called.
    void setBackFn(std::function<void()> fn) { back_ = std::move(fn); }
    template <class T>
    void setBackFn(const std::shared_ptr<T>& object, void (T::*method)()) {
        std::weak_ptr<T> w = object;
        back_ = [w, method] {
            if (auto o = w.lock()) ((*o).*method)();
        };
    }

    // The next line, or after the last one the layer's removal.
    void dialogNext();
    // The line shown now, counted from 0.
    size_t current() const { return next_ - 1; }
    size_t lineCount() const { return lines_.size(); }

    // The picture and name plate frame of a portrait; the plate is empty for the player's own.
    static std::string portraitPicture(long long image);
    static std::string namePlateFrame(long long image);

    void onEnter() override;
    void onExit() override;

private:
    void init();
    void showPortrait(bool slide);
    std::vector<Line> lines_;
    size_t next_ = 1;  // 0-based index of the line the next tap shows
    std::function<void()> back_;
    bool finished_ = false;
    engine::TouchListenerPtr listener_;
    engine::NodePtr portrait_, plate_;
    std::shared_ptr<engine::Label> text_;
    float baseY_ = 0;  // the talk band's distance from the bottom of the visible screen
};
