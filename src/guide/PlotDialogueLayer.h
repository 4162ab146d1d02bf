// The letterboxed story dialogue of battles and maps: the first line at once, the next at each
// tap; after the last line a tap removes the layer, tells the dialog queue a dialog finished and
// calls the back function. It swallows every touch while it is up.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "tool/JsonRead.h"

class PlotDialogueLayer : public engine::Layer {
public:
    struct Line {
        long long image = 0;  // 0: the player's own portrait
        std::string content;
    };

    static std::shared_ptr<PlotDialogueLayer> create(std::vector<Line> lines);
    // Lines in the server's form: a list (or "1", "2", ... object) of {image, content}.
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

    // The line shown now, counted from 0.
    size_t current() const { return index_; }
    size_t lineCount() const { return lines_.size(); }
    // What a tap does: the next line, or after the last one the end.
    void next();

    void onEnter() override;
    void onExit() override;

private:
    void show();
    std::vector<Line> lines_;
    size_t index_ = 0;
    std::function<void()> back_;
    engine::TouchListenerPtr listener_;
    engine::NodePtr box_;  // the lower band, where the line shows
};
