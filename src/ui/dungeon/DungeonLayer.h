// DungeonLayer: the team dungeon. The elite stages on the left; on the right the tries left with
// their purchase and one of three panels: the open teams of the selected stage, the creation of
// a team, or the player's own team with the leader's controls. A silent poll every 3 seconds
// keeps the panels current and hands a started battle to the members.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"
#include "engine/input/Touch.h"
#include "manager/RouterScreens.h"
#include "tool/JsonRead.h"
#include "ui/dungeon/DungeonRules.h"

class DungeonLayer : public kit::Screen<DungeonLayer>,
                     public DialogOwner,
                     public RefreshableScreen,
                     public DungeonScreen {
public:
    static constexpr kit::Files kFiles{.layout = "dungeon/duorenfuben_1.json", .cacheKey = "dungeon",
                                       .sheet = "pop/duorenfuben.plist", .texture = "pop/duorenfuben.png"};
    static constexpr const char* kTeamSheet = "elite/groupCombatPls.plist";
    static constexpr const char* kTeamSheetTexture = "elite/groupCombatPls.png";
    static constexpr const char* kBuyEvent = "dungeon_buy";
    static constexpr const char* kExitEvent = "exit_dungeon";
    static constexpr const char* kPollTimer = "dungeon_poll";
    static constexpr float kPollSeconds = 3;
    static inline const kit::RowKind kStageRow = {"dungeon/stage_row.json",
                                                  {"stage_btn", "stage_name", "cover", "select_sign"},
                                                  "stage_row_"};
    static inline const kit::RowKind kTeamRow = {"dungeon/team_row.json",
                                                 {"leader_name", "extreme_lbl", "num_lbl", "country_lbl", "join_btn"},
                                                 "team_row_"};
    // The purchase dialog's content: the price line over the tries left.
    static inline const kit::RowKind kBuyRow = {"dungeon/buy_times.json",
                                                {"buy_ask", "buy_diamond", "buy_price", "buy_what", "buy_left"},
                                                "buy_times_"};
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "DungeonLayer"; }

    void onEnter() override;
    void onExit() override;
    // Back from the team battle.
    void updataLayer(const json& data) override;
    void upadate_myteam() override;

    void refresh();
    void upadate_team();
    void update_create_team(long long position = 1);
    void upadate_myteam_info();
    void country_team_select();
    // The purchase dialog for the price reply.
    void buy_times(const json& price);
    const json& find_leader() const { return captain_; }

    // What a test reads back.
    dungeonRules::Panel panel() const { return panel_; }
    int countryTeam() const { return country_team_; }
    bool polling() const { return bRefesh_; }

private:
    friend class kit::Screen<DungeonLayer>;
    void init();

    void update_left_list();
    void showPanel(dungeonRules::Panel p);
    void showTries(const json& times);
    void tapStage(size_t place);
    void askTeams(size_t place);
    void otherTeams();
    void join(const json& team);
    void takeTeam(const json& reply);
    void createTeam(int type);
    void askPrice();
    void buy();
    void closeTapped();
    void leaveOnClose();
    void fadeAway();
    void invite();
    void start();
    void leave();
    void kick(int k);
    void reorder(const dungeonRules::Swap& s);
    void onPoll(const json& reply);
    void startTeamBattle(const json& report);
    void outTeamRefused(const json& reply);

    bool touchBegan(engine::Touch&) { return true; }
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch& touch);

    json& myteam();
    bool isLeader() const;
    bool gone() const;

    dungeonRules::Panel panel_ = dungeonRules::Panel::Create;
    bool panelShown_ = false;  // the own-team panel has been drawn since it was last hidden
    int country_team_ = 0;
    json captain_;           // null while the player is in no team
    bool bRefesh_ = false;   // the poll's in-flight flag: set when its reply is in
    size_t selected_ = 1;    // the row that carries the selection mark
    std::weak_ptr<ConfirmDialog> buyDialog_;
    engine::TouchListenerPtr listener_;
};
