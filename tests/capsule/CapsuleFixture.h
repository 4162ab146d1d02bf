// The capsule machine, the prize wheel, the drinking contest and the race on a plain scene over
// the main scene's services (in-process game server, a router that records what it is asked).
#pragma once

#include <string>
#include <utility>

#include "gift/GiftFixture.h"

#include "engine/ui/ImageView.h"
#include "guide/GuideManager.h"

class CapsuleFixture : public GiftFixture {
protected:
    // Sends of c/m so far.
    std::string field(const std::string& c, const std::string& m, const std::string& name) const { return lastField(c, m, name); }
    // The frame an image shows, by its description.
    bool frameIs(const std::string& path, const std::string& frame) const { return showsFrame(path, frame); }
    std::vector<int> winStack() const { return Global::guide ? Global::guide->winStack() : std::vector<int>{}; }
    // The fade settled and the one-second timers not yet ticked.
    void calm() { harness->run(0.3f, 1.0f / 30); }
};
