// RoleNode (module RoleSprite): one fighter of a normal battle. It carries the hero's skeleton
// from the native side (none without it), a shadow, the HP and rage bars, a hidden name plate
// and the short-lived pictures of a fight. Fighters are children of one battle layer, tagged
// by fighter index (left slot s is s, right slot s is s + 9).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "combat/BattleReport.h"
#include "combat/HitRules.h"
#include "commonData/CombatInfo.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tool/DragonNode.h"

class RoleNode : public engine::Node {
public:
    // Child tags.
    static constexpr int kBarFillTag = 1;
    static constexpr int kDizzinessTag = 111;
    static constexpr int kPowerGlowTag = 99999;
    static constexpr int kNumberTags[3] = {55550, 55551, 55552};

    static std::shared_ptr<RoleNode> create(long long image, double allHp, double hp, long long herotype, double power,
                                            const std::string& name, long long quality, const std::string& skill,
                                            double scale, long long heroid, bool left, long long colorType);
    // The fighter of a unit record: full HP from allblood, current HP from allblood, or from
    // blood for the final line-up.
    static std::shared_ptr<RoleNode> createFromUnit(const BattleUnit& unit, bool left, bool withResultHp);
    const char* typeName() const override { return "RoleNode"; }
    std::string describe() const override;

    // Absent: nothing. The boss has no rage.
    void setPower(std::optional<double> value);
    void setDizziness();
    void removeDizziness();
    void switchNameShowType();
    void powerEffects(bool up);
    // Hit marks 1 to 4 (critical, second mark, evade, counter); any other kind draws nothing.
    void addAttackEffects(int kind);
    // The damage or heal number over the fighter: the bouncing style below 10, else the count-up.
    void showNumber(long long amount, bool heal);
    void removeDeductHPStr();
    // Starts the step for this actor; its own timed actions play it and release the loop once.
    void attack_plan(const BattleStep& step);
    void attackMoveEff(engine::Vec2 point);
    void bigSkillEff();
    void attack(long long kind, const HeroTypeRecord& record);
    void showEffect();
    void attack_back();
    void attack_finish();
    // Absent, zero or negative: nothing.
    void deductHP(std::optional<double> amount);
    void addHP(std::optional<double> amount);
    void hurt_finish();
    // The fighters standing beside this one (tags 1 to 18 of its parent, dying ones left out).
    FightersPresent present() const;
    // The portrait banner and dash trail of a step live in the fighters' layer under this tag, so
    // the end of a battle can take them away with the fighters.
    static constexpr int kStepEffectTag = 7106;
    static void removeStepEffects(engine::Node& layer);
    // The last action of every short-lived battle picture: removes it; for a fighter, the end
    // of its death.
    static void action_finish(engine::Node* node);

    // Redraws the HP fill (the fighters' actions change m_iHp).
    void updateBloodBar();

    long long m_iRoleId = 0;
    double m_iAllHp = 0;
    double m_iHp = 0;
    double m_iPower = 0;
    std::string m_sName;
    long long m_iQuality = 1;
    double m_fScale = 1;
    long long m_iHeroID = 0;
    bool m_bLeft = true;
    long long m_icolorType = 0;
    bool m_bBoss = false;
    bool m_bDizziness = false;
    bool m_bDead = false;  // HP reached 0: dies once, however often it is hit
    double atk_time = 0.5;
    double beAtk_time = 0.5;
    long long m_iHeroType = 0;
    std::string m_sSkill;
    std::shared_ptr<engine::DragonNode> m_pDGNode;
    std::shared_ptr<engine::Sprite> bloodbg, powerbg;
    engine::NodePtr name_str;
    std::optional<BattleStep> m_vCombatInfo;

private:
    void init();
    void die();
    void goOn();
    void buildSkeleton();
    // Runs fn after t seconds on this fighter, unless the fighter is gone or its step was cut off.
    void later(float t, std::function<void(RoleNode&)> fn);
    RoleNode* fighterAt(int tag) const;
    long long stepId_ = 0;
    // Replaces the fill of a bar frame: f of the full 69 px.
    static void setBarFill(engine::Sprite& frame, const std::string& fill, double f);
    void countUpNumber(long long amount, const std::string& atlas);
    void smallNumber(long long amount, const std::string& atlas, bool heal);
};

// The current attack of the step in progress: its animation kind and timing record.
struct AtkData {
    long long skill = 0;
    HeroTypeRecord roleType;
};
extern AtkData ATK_DATA;

// The actor's draw order over a target of draw order z: 10, 20, 30 or 100.
int attackDrawOrder(int targetZ);
// The stand point before a target's home point p, or none when the record does not move.
std::optional<engine::Vec2> standPoint(bool left, long long kind, const HeroTypeRecord& r, engine::Vec2 p);

// What the bars show: the HP share clamped to 0..1 (a total of 0 or less reads full), the rage
// share of 100 clamped likewise.
double bloodShare(double hp, double allHp);
double powerShare(double power);
// The count-up numbers of an amount of 10 or more: n, 2n, 3n with n = amount / 3 rounded down.
struct CountUp {
    long long n1, n2, n3;
};
CountUp countUpOf(long long amount);
