// The desktop's stand-in for the native skeleton figure of a hero: a framed, posed stick
// figure per model id that plays actions by number. Action lengths come from a table that a
// data file ("res/skeleton/dragon_actions.json") can override per model.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/scene/Node.h"

namespace engine {

class DrawNode;

class DragonNode : public Node {
public:
    enum ActionId { Stand = 0, Attack = 1, Skill = 2, Hurt = 3, Death = 4, Walk = 5, ActionCount = 6 };

    // Builds model modelId in colour variant colourType as a child of parent (when given).
    static std::shared_ptr<DragonNode> create(int modelId, const NodePtr& parent, int colourType = 0);
    const char* typeName() const override { return "DragonNode"; }

    // Starts action n and returns how long it plays, in seconds at the current speed. Attack,
    // skill and hurt return to standing when done; death holds its last pose; stand and walk
    // loop. An unknown number keeps the figure standing and returns 0.
    float playActionByID(int n);
    // Takes the model off its parent.
    void remove() { removeFromParent(); }

    int modelId() const { return modelId_; }
    int colourType() const { return colourType_; }
    int currentAction() const { return action_; }

    // Playback speed of every model (the battle passes 2 or 1.3); 1 until first set.
    static void setPalyTime(float speed);
    static float playTime();
    // Drops the cached action tables; the next model reads the data file again.
    static void clean();
    // Length of an action of a model at speed 1 (the table value).
    static float actionLength(int modelId, int action);

    DragonNode(int modelId, int colourType);
    void update(float dt) override;
    void onEnter() override;

private:
    void start(int action);
    void redraw();

    int modelId_;
    int colourType_;
    int action_ = Stand;
    float elapsed_ = 0;  // in animation time, so a faster speed finishes sooner
    struct Pose {
        float lean = 0, armUp = 0, legSpread = 8, drop = 0;
        bool operator==(const Pose&) const = default;
    };
    // The pose the figure shows: the same pose is not built again.
    std::optional<Pose> drawn_;
    std::shared_ptr<DrawNode> figure_;
};

}  // namespace engine
