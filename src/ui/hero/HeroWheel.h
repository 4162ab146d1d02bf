// What the hero card needs of the screen it may open over: the hero wheel (tag 900 on the
// running scene) ignores taps on its heroes while `dialog` is true, so it opens no second card.
#pragma once

class HeroWheel {
public:
    static constexpr int kTag = 900;
    virtual ~HeroWheel() = default;
    bool dialog = false;
};
