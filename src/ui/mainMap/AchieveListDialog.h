// The collection achievements: every set of heroes with its members, rank and bonuses, ranked up
// for runes; and its two dialogs, the rank-up confirmation and the rank preview. The list keeps
// the reply as its own data, and a rank-up redraws only the set it changed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "tool/JsonRead.h"

class AchieveListDialog : public kit::Screen<AchieveListDialog> {
public:
    ~AchieveListDialog() override;
    static constexpr kit::Files kFiles{.layout = "mainMap/chengjiushengji_1.json"};
    static inline const kit::RowKind kPanel = {"mainMap/achieve_set.json",
                                               {"set_name", "preview_btn", "member_1", "member_2", "member_3", "member_4",
                                                "member_5", "rank_cap", "rank_lbl", "hint_lbl", "bonus_row", "up_btn", "up_grey",
                                                "up_grey_lbl"},
                                               "achieve_set_"};
    static inline const kit::RowKind kMember = {"mainMap/achieve_member.json", {"head", "name", "own"}, "member_cell_"};
    static constexpr int kTopRank = 6;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "AchieveListDialog"; }

    // Fills a set's panel from its record; `position` counts from 1.
    void initHeroPlan(engine::Node& panel, const json& set, size_t position);
    void showAttribute(const json& addition, engine::Node& panel, bool complete);
    // The rank-up of the set at `position`.
    void updataHero(size_t position);

    const json& data() const { return data_; }
    std::string jade(const char* kind) const { return jsonStr(jsonGet(data_, "jade"), kind); }

private:
    friend class kit::Screen<AchieveListDialog>;
    void init(const json& reply);
    void showJade();
    json* set(size_t position);
    engine::Node* panel(size_t position) const;
    bool rankedUp(size_t position, const json& reply);

    json data_;
};

class AchieveAffirmUpDialog : public kit::Screen<AchieveAffirmUpDialog> {
public:
    static constexpr kit::Files kFiles{.layout = "mainMap/chengjiutishi_1.json"};
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "AchieveAffirmUpDialog"; }
    using RankUp = std::function<void(AchieveListDialog&, size_t position)>;

    // The name, "+" and the value, never with "%".
    static std::string getAddType(long long code, const json& value);

private:
    friend class kit::Screen<AchieveAffirmUpDialog>;
    void init(const std::shared_ptr<AchieveListDialog>& list, RankUp rankUp, size_t position, const json& levelup);
    void lines(const json& rank, const char* prefix);
};

class AchieveLookDialog : public kit::Screen<AchieveLookDialog> {
public:
    static constexpr kit::Files kFiles{.layout = "mainMap/shuxingyulan_1.json"};
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "AchieveLookDialog"; }

    // A rank's bonus text: each of its slots in turn, then the all-heroes word.
    static std::string rankBonus(const json& rank);

private:
    friend class kit::Screen<AchieveLookDialog>;
    void init(const json& set);
};
