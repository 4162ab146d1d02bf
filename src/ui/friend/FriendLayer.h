// The friend list (the class the router knows as "friend", a word C++ keeps for itself): the
// player's friends four to a page, paging, removal after a confirmation, and each friend's card.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"
#include "engine/input/Touch.h"

class FriendLayer : public kit::Screen<FriendLayer>, public DialogOwner {
public:
    static constexpr kit::Files kFiles{.layout = "friend/haoyou_1.json", .cacheKey = "friend",
                                       .sheet = "pop/haiwaimaoyi.plist", .texture = "pop/haiwaimaoyi.png"};
    static inline const kit::RowKind kRow = {"friend/friend_row.json",
                                             {"bg", "no", "state", "name", "level", "country", "job", "del"}, "row_"};
    static constexpr int kRows = 4;
    static constexpr float kDeleteStrip = 60;  // the right end of a row, where its delete button sits
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "friend"; }

    void onEnter() override;
    void onExit() override;

    // What a test reads back.
    long long page() const { return page_; }
    const json& data() const { return data_; }

private:
    friend class kit::Screen<FriendLayer>;
    void init();
    void draw();
    void turnTo(long long page);
    void askDelete(int row);
    void removeFriend(const json& fuid);
    void close();

    bool touchBegan(engine::Touch&) { return true; }
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch& touch);

    json data_;
    long long page_ = 1;
    engine::TouchListenerPtr listener_;
};

namespace friendRules {
// The ordinal of row slot i (from 1) on a page: rows are numbered across pages.
long long ordinal(long long page, int slot);
// The post in the nation, bracketed; blank without one.
std::string post(const json& job);
// The page a paging button goes to, or 0 when it does not act on this page.
enum class Turn { First, Previous, Next, Last };
long long target(Turn turn, long long page, long long allPages);
// A row takes a tap strictly inside its background less the delete strip at its right end.
bool inRow(engine::Vec2 p, engine::Vec2 centre, engine::Size size, float strip);
}  // namespace friendRules
