// RedPacketLayer: the red packets other players gave, one to a page, each with its giver, its
// diamonds and the countdown to when it may be robbed; a vertical swipe across the shown packet
// tries to open it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "engine/input/Touch.h"

class RedPacketLayer : public kit::Screen<RedPacketLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "redpacket/qhb_1.json", .cacheKey = "redpacket",
                                       .sheet = "pop/qhb.plist", .texture = "pop/qhb.png"};
    static inline const kit::RowKind kPage = {"redpacket/packet_page.json", {"packet", "finger"}, "packet_"};
    static constexpr int kTag = 333;
    static constexpr int kZ = 20;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "RedPacketLayer"; }

    void onEnter() override;
    void onExit() override;

    // What a test reads back.
    size_t selected() const { return selected_; }
    long long timeOf(size_t packet) const;

private:
    friend class kit::Screen<RedPacketLayer>;
    void init();
    void drawGiver();
    void drawTime();
    void tick();
    void open(size_t packet);
    void answer(size_t packet, const json& reply);
    void showClosed(size_t packet, bool closed);
    void close();

    bool touchBegan(engine::Touch& touch);
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch& touch);

    json packets_ = json::array();  // their times are counted down here
    size_t selected_ = 1;
    std::optional<engine::Vec2> start_;
    bool asking_ = false;
    engine::TouchListenerPtr listener_;
};

namespace redPacketRules {
// The time line of a packet with `time` seconds left: a countdown, robbable from 0 down to
// -20, gone below.
enum class Line { Countdown, Robbable, Gone };
Line lineFor(long long time);
// Strictly inside the swipe band, in design x.
bool inBand(float x);
// Whether a touch from start to end is a swipe that opens the packet.
bool opens(engine::Vec2 start, engine::Vec2 end);
inline constexpr float kBandLeft = 328, kBandRight = 808, kSwipe = 60;
}  // namespace redPacketRules
