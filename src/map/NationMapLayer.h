// NationMapLayer: the nation's home ground in place of the home city under the HUD. Three spots
// open the hall, the treasury and the worship screen; while it is on stage the HUD shows the
// nation side menu, whose remonstrance mark the map asks the server for every 12 seconds.
#pragma once

#include <optional>
#include <string>

#include "base/Screen.h"
#include "engine/input/Touch.h"
#include "map/CampaignMap.h"
#include "tool/JsonRead.h"

namespace nationmap {

inline constexpr const char* kPollKey = "expostulation_poll";
inline constexpr float kPollSeconds = 12;

// The router key of the spot a tap at p opens, tested in order with exclusive bounds; none
// outside them.
std::optional<std::string> spotAt(engine::Vec2 p);
// What the remonstrance row is told for a reply: the payload of expostulation_plan, or null
// when the reply changes nothing (status -1 is the kick-out hint, told apart by kickedOut).
json planFor(const json& reply);
bool kickedOut(const json& reply);

}  // namespace nationmap

class NationMapLayer : public kit::Screen<NationMapLayer>, private campaign::TouchTarget {
public:
    const char* typeName() const override { return "NationMapLayer"; }
    long long lv() const { return lv_; }
    bool polling() const { return isScheduled(nationmap::kPollKey); }

    void onEnter() override;
    void onExit() override;

private:
    friend class kit::Screen<NationMapLayer>;
    void init(long long level);
    void ask(bool quiet);
    void answer(const json& reply);
    void touchBegan(engine::Vec2 p) override;
    void touchMoved(engine::Vec2) override {}
    void touchEnded(engine::Vec2 p) override;

    long long lv_ = 0;
    engine::TouchListenerPtr listener_;
    engine::Vec2 BeginPos;
};
