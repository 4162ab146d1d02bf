// ScoreRankLayer: the score ranking with each place's rune reward, the own reward and its claim,
// which only a new ranking reply can enable; until then the button counts the event down.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/PopScreen.h"

class ScoreRankLayer : public kit::PopScreen<ScoreRankLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "beat/yongshipaihangbang.json"};
    static inline const kit::RowKind kRow = {
        "beat/rank_row.json", {"place_badge", "place_num", "rank_name", "rank_chip", "rune_icon", "rune_num"}, "rank_row_"};
    static inline const std::vector<std::string> kWidgets = {"bg", "get_btn", "Label_99", "pic", "num", "rank_list", "close"};
    const char* typeName() const override { return "ScoreRankLayer"; }

    // The own row of a ranking by the player's uid, compared as numbers; null when there is none.
    static const json* ownRow(const json& list, const json& uid);

private:
    friend class kit::Screen<ScoreRankLayer>;
    void init(const json& reply);
    void tick();
    void claim();

    json data_;
    long long cd_ = 0;
};
