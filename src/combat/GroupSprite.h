// A team on the field of the team battle: its figures around the team point, its name and one HP
// bar. Attacking teams face right; defending teams are mirrored.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/GroupCombatReport.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class GroupSprite : public engine::Node {
public:
    static constexpr int kFrontZ = 100;
    static constexpr int kNumberZ = 5;
    static constexpr float kBarScale = 6.6f;

    static std::shared_ptr<GroupSprite> create(const GroupTeam& team, bool left);
    const char* typeName() const override { return "GroupSprite"; }

    int getRoleNumber() const { return roleNumber; }
    // False when the HP is gone: the node has then removed itself. Nothing for an amount of 0 or less.
    bool deductHP(double amount);
    void addHP(double amount);
    // Removes the figures of these slots; a slot without a figure changes nothing. Figures left.
    int removeRole(const std::vector<long long>& slots);

    // The HP the bar shows: clamped to 0 and the total.
    double shownHp() const;
    // The fill's horizontal stretch: full without a total.
    float barScale() const;
    std::string describe() const override;

    GroupTeam info;
    bool m_bLeft = true;
    long long uid = 0;
    double m_iHp = 0;
    double m_iAllHp = 0;
    int roleNumber = 0;
    engine::Sprite* blood = nullptr;

private:
    void init();
    void redraw();
    void showNumber(double amount, bool heal);
};
