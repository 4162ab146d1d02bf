// TwistEggLayer: the rune capsule machine. Three capsules with their diamond prices, the player's
// stock of each rune kind and the time left; a capsule's result goes to the double screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/PopScreen.h"

namespace twistegg {

// A result waits to be banked or doubled; the status may come as text.
bool pending(const json& record);
// The rune kind's picture, and the double screen's background for it.
std::string runePicture(const json& kind);
std::string background(const json& kind);
// The stock of `kind` ("1" to "3") in `to` takes the one in `from`; the other kinds stay.
void copyStock(json& to, const json& from, const json& kind);

}  // namespace twistegg

class TwistEggLayer : public kit::PopScreen<TwistEggLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "twist_egg/niudan.json", .cacheKey = "niudan", .sheet = "pop/niudan"};
    static constexpr const char* kHandOver = "niudan_fanbei";
    static constexpr int kOffers = 3;
    // The double screen over the machine: after a buy, at opening, after a buy answered 2.
    static constexpr int kDoubleZ = 10, kPendingZ = 11, kReopenZ = 12;
    static inline const std::vector<std::string> kWidgets = {"bg",    "cd_lbl", "btn1",  "btn2", "btn3",
                                                             "rune1", "rune2",  "rune3", "close_btn"};
    const char* typeName() const override { return "TwistEggLayer"; }

    void update_rune();
    void buy(int offer);
    // The record the router cached: the double screen writes stocks and results into it.
    json& record() { return *data_; }
    const std::shared_ptr<json>& recordPtr() const { return data_; }
    long long remaining() const { return remaining_; }

private:
    friend class kit::Screen<TwistEggLayer>;
    void init();
    void tick();
    void bought(const json& reply);
    void openDouble(std::shared_ptr<json> handed, int z);

    std::shared_ptr<json> data_;
    long long remaining_ = 0;
    bool buying_ = false;
};
