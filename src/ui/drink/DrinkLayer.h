// DrinkLayer: the drinking contest. Two time slots, two kinds of drink for stamina, and the first
// three lines of the drinking log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/PopScreen.h"

namespace drink {

// The slot a drink is sent for: the first while it is open, else the second while that one is,
// else the first (the server then says why not).
json slotId(const json& data);
// Whether slot 1 or 2 is open now; its status may come as text.
bool slotOpen(const json& data, int slot);
// A log line's text: the time, a blank and what the drink gave; the time alone for a
// `double_type` the list does not hold.
std::string logText(const json& entry);
// The log with `entry` in the place of its first entry (a log started when there was none).
void putFirst(json& data, const json& entry);

}  // namespace drink

class DrinkLayer : public kit::PopScreen<DrinkLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "drink/doujiu_1.json", .cacheKey = "drink", .sheet = "pop/doujiu"};
    static constexpr int kLines = 3;
    static constexpr float kGap = 5;
    static inline const std::vector<std::string> kWidgets = {
        "bg",    "Image_14", "Image_14_0", "btn1",  "btn2",  "close_btn", "name1", "text1",
        "pic1",  "name2",    "text2",      "pic2",  "name3", "text3",     "pic3"};
    const char* typeName() const override { return "DrinkLayer"; }

    void update_log();
    // type 0 for the first button, 1 for the second.
    void go_drink(int type);
    const json& data() const { return *data_; }

private:
    friend class kit::Screen<DrinkLayer>;
    void init();
    void drunk(const json& reply);

    std::shared_ptr<json> data_;
};
