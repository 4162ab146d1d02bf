// RankRewarLayer: the arena's rewards by rank, over the arena, which takes no taps while it is up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"

class RankRewarLayer : public kit::Screen<RankRewarLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "arena/paimingjiangli_1.json", .cacheKey = "rank_reward",
                                       .sheet = "pop/paimingjiangli.plist", .texture = "pop/paimingjiangli.png"};
    static constexpr int kSlots = 10;  // the layout's row slots, one per row the server sends
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "RankRewarLayer"; }

private:
    friend class kit::Screen<RankRewarLayer>;
    void init(std::weak_ptr<engine::Node> owner);
    void closeTable();

    std::weak_ptr<engine::Node> owner_;
};
