// A frame animation as data: frames in order, seconds per frame, and how many times it plays.
// The Animate action plays it through Sprite::setSpriteFrame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteFrameCache.h"

namespace engine {

class Animation {
public:
    static std::shared_ptr<Animation> create();
    static std::shared_ptr<Animation> create(std::vector<SpriteFramePtr> frames, float delayPerUnit, unsigned loops = 1);

    void addSpriteFrame(SpriteFramePtr frame);
    // A frame of the frame cache; a missing one becomes a placeholder (logged once).
    void addSpriteFrameWithName(const std::string& name);
    // A whole picture as one frame; a missing one becomes a placeholder (logged once).
    void addSpriteFrameWithFile(const std::string& file);

    const std::vector<SpriteFramePtr>& getFrames() const { return frames_; }
    size_t frameCount() const { return frames_.size(); }
    float getDelayPerUnit() const { return delay_; }
    void setDelayPerUnit(float seconds) { delay_ = seconds > 0 ? seconds : 0; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    // Show the sprite's own frame again when the animation ends.
    bool getRestoreOriginalFrame() const { return restore_; }
    void setRestoreOriginalFrame(bool on) { restore_ = on; }
    // One loop, in seconds.
    float getDuration() const { return delay_ * float(frames_.size()); }

private:
    std::vector<SpriteFramePtr> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restore_ = false;
};
using AnimationPtr = std::shared_ptr<Animation>;

}  // namespace engine
