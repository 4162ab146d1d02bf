// The battle layer of the team battle: three lanes, each an attacking team (tag = lane) against
// a defending team (tag = lane + 3), playing the team report's log side by side. A lane plays its
// records' exchanges as a chain of timed steps on this layer; each step finds the teams by tag
// when it fires, so a team that has left the field is simply not there. A team that clears its
// lane may move on to a lane of the same log entry.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "combat/GroupCombatReport.h"
#include "engine/scene/Scene.h"

class GroupSprite;

class GCombatLayer : public engine::Layer {
public:
    static constexpr int kSkipTag = 222;
    static constexpr int kFrontZ = 100;
    static constexpr int kFinishZ = 10;
    // An exchange: the teams meet, clash and step back; then its hits land. Not scaled by the
    // playback speed.
    static constexpr float kMove = 0.3f;
    static constexpr float kClashFrame = 0.04f;
    static constexpr int kClashFrames = 13;
    static constexpr float kClash = kClashFrame * kClashFrames * 2;  // played twice
    static constexpr float kExchange = kMove + kClash + kMove + kMove;  // 1.94 s

    static std::shared_ptr<GCombatLayer> create();
    const char* typeName() const override { return "GCombatLayer"; }

    // The lane driver: advances lane N (1 to 3).
    void combat(int lane);
    // Shows the result once every lane is over.
    void examineCombatFinish();
    // The skip button's tap: every lane is over at once.
    void skip();

    GroupSprite* team(int tag) const;
    bool finished() const { return finished_; }
    const GroupReport& report() const { return *report_; }
    void onEnter() override;

    // plan[N]: the next log entry lane N looks at; over[N]: 1 once lane N is over. [0] unused.
    std::array<long long, 4> plan{{0, 1, 1, 1}};
    std::array<int, 4> over{{0, 0, 0, 0}};
    // Team states by attacking uid: lane x 10 assigned and waiting, 1 fighting, 2 just cleared
    // its lane, 0 beaten.
    std::map<std::string, int> type;

private:
    void init();
    void setState(const std::string& uid, int state);
    int stateOf(const std::string& uid) const;
    void placeTeam(const GroupTeam& t, bool left, int lane);
    void clearLane(int lane, long long entryIndex, const GroupLaneRecord& record);
    void exchange(int lane, size_t k);
    void resolve(int lane, size_t k, long long chain);
    void recordOver(int lane);
    void showResult();

    std::shared_ptr<const GroupReport> report_;
    std::array<const GroupLaneRecord*, 4> playing_{};  // the record each lane plays
    std::array<std::string, 4> fighter_;               // the attacking uid of that record
    std::array<long long, 4> chain_{};                 // a lane's chain id; older steps do nothing
    bool finished_ = false;
    bool resultPending_ = false;
};

// The height of lane N's exchanges.
inline float groupLaneY(int lane) { return 550.0f - 200.0f * float(lane - 1); }
