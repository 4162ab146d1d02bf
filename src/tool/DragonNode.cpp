#include "tool/DragonNode.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using Lengths = std::array<float, DragonNode::ActionCount>;

constexpr const char* kTableFile = "res/skeleton/dragon_actions.json";
constexpr Lengths kBuiltIn = {1.2f, 0.9f, 1.3f, 0.5f, 1.0f, 0.8f};
constexpr float kWidth = 90, kHeight = 130;

struct Tables {
    Lengths fallback = kBuiltIn;
    std::map<int, Lengths> models;
};

std::optional<Lengths> readLengths(const nlohmann::json& v) {
    if (!v.is_array() || v.size() != DragonNode::ActionCount) return std::nullopt;
    Lengths out{};
    for (size_t i = 0; i < out.size(); ++i) {
        if (!v[i].is_number() || v[i].get<double>() < 0) return std::nullopt;
        out[i] = v[i].get<float>();
    }
    return out;
}

std::optional<Tables>& cache() {
    static std::optional<Tables> t;
    return t;
}

const Tables& tables() {
    auto& t = cache();
    if (t) return *t;
    t.emplace();
    auto text = FileUtils::instance().readText(FileUtils::instance().resourcePath(kTableFile));
    if (!text) return *t;
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        log(std::string("[dragon] ") + kTableFile + " is not a JSON object; using the built-in lengths");
        return *t;
    }
    if (auto it = doc.find("default"); it != doc.end()) {
        if (auto l = readLengths(*it)) t->fallback = *l;
    }
    if (auto it = doc.find("models"); it != doc.end() && it->is_object()) {
        for (auto& [key, value] : it->items()) {
            char* end = nullptr;
            long id = std::strtol(key.c_str(), &end, 10);
            auto l = readLengths(value);
            if (end && *end == 0 && l) t->models[static_cast<int>(id)] = *l;
            else log(std::string("[dragon] ") + kTableFile + ": skipped model entry " + key);
        }
    }
    return *t;
}

float& speed() {
    static float s = 1.0f;
    return s;
}

Color4B colourOf(int type) {
    static const Color4B palette[] = {{230, 230, 230, 255}, {120, 220, 120, 255}, {110, 160, 255, 255},
                                      {240, 200, 60, 255},  {190, 110, 240, 255}, {240, 80, 80, 255},
                                      {250, 150, 50, 255}};
    if (type < 0 || type >= static_cast<int>(std::size(palette))) type = 0;
    return palette[type];
}

// A limb without its round ends: the two triangles of DrawNode's segment. The ends are drawn once
// per joint, where a segment of its own would draw one for every limb that meets there.
void limb(DrawNode& d, Vec2 a, Vec2 b, float radius, Color4B c) {
    Vec2 dir = b - a;
    float len = dir.length();
    if (len <= 0) return;
    Vec2 n = Vec2(-dir.y, dir.x) * (radius / len);
    d.drawSolidPoly({a - n, b - n, a + n}, c);
    d.drawSolidPoly({a + n, b - n, b + n}, c);
}

}  // namespace

std::shared_ptr<DragonNode> DragonNode::create(int modelId, const NodePtr& parent, int colourType) {
    auto node = std::make_shared<DragonNode>(modelId, colourType);
    node->setContentSize({kWidth, kHeight});
    node->setAnchorPoint({0.5f, 0.0f});
    // The frame as four thin fills, under the figure: it never moves, and unlike triangles a fill
    // can be drawn again in part, so a pose that changes redraws the figure, not the whole frame.
    const Color4B frame{255, 255, 255, 90};
    for (Rect r : {Rect(0, -0.5f, kWidth, 1), Rect(0, kHeight - 0.5f, kWidth, 1), Rect(-0.5f, 0, 1, kHeight),
                   Rect(kWidth - 0.5f, 0, 1, kHeight)}) {
        auto edge = LayerColor::create(frame, r.size.width, r.size.height);
        edge->setPosition(r.origin);
        edge->setName("frame");
        node->addChild(edge);
    }
    node->figure_ = DrawNode::create();
    node->addChild(node->figure_);
    node->start(Stand);
    if (parent) parent->addChild(node);
    return node;
}

DragonNode::DragonNode(int modelId, int colourType) : modelId_(modelId), colourType_(colourType) {}

void DragonNode::onEnter() { scheduleUpdate(); }

void DragonNode::setPalyTime(float s) {
    // A zero or negative speed would freeze or reverse every figure.
    if (s > 0 && std::isfinite(s)) speed() = s;
}

float DragonNode::playTime() { return speed(); }

void DragonNode::clean() { cache().reset(); }

float DragonNode::actionLength(int modelId, int action) {
    if (action < 0 || action >= ActionCount) return 0;
    const Tables& t = tables();
    auto it = t.models.find(modelId);
    return (it != t.models.end() ? it->second : t.fallback)[static_cast<size_t>(action)];
}

float DragonNode::playActionByID(int n) {
    if (n < 0 || n >= ActionCount) {
        logOnce("dragon-action:" + std::to_string(n), "[dragon] no action " + std::to_string(n) + "; standing");
        start(Stand);
        return 0;
    }
    start(n);
    return actionLength(modelId_, n) / speed();
}

void DragonNode::start(int action) {
    action_ = action;
    elapsed_ = 0;
    redraw();
}

void DragonNode::update(float dt) {
    float length = actionLength(modelId_, action_);
    elapsed_ += dt * speed();
    if (elapsed_ >= length) {
        if (action_ == Attack || action_ == Skill || action_ == Hurt) {
            start(Stand);
            return;
        }
        if (action_ == Death) elapsed_ = length;
        else if (length > 0) elapsed_ = std::fmod(elapsed_, length);
    }
    redraw();
}

void DragonNode::redraw() {
    if (!figure_) return;
    float length = actionLength(modelId_, action_);
    float t = length > 0 ? std::min(1.0f, elapsed_ / length) : 0;
    float swing = std::sin(t * 6.2831853f);

    // A pose per action, so a screenshot shows which one is playing.
    Pose p;
    switch (action_) {
        case Stand: p.armUp = 4 * swing; break;
        case Attack: p.lean = 18 * std::sin(t * 3.14159f); p.armUp = 40 * std::sin(t * 3.14159f); break;
        case Skill: p.armUp = 55; p.lean = 6 * swing; break;
        case Hurt: p.lean = -14 * std::sin(t * 3.14159f); break;
        case Death: p.drop = 60 * t; p.lean = -40 * t; break;
        case Walk: p.legSpread = 8 + 14 * swing; break;
        default: break;
    }
    // In whole points: a figure that moved less than a point keeps its drawing, so a standing
    // fighter's sway leaves most frames with nothing to draw again.
    for (float* v : {&p.lean, &p.armUp, &p.legSpread, &p.drop}) *v = std::round(*v);
    if (drawn_ && *drawn_ == p) return;
    drawn_ = p;

    Color4B c = colourOf(colourType_);
    figure_->clear();
    constexpr float kLimb = 3;
    const Vec2 hip{kWidth / 2, 50 - p.drop * 0.6f};
    const Vec2 neck{kWidth / 2 + p.lean, 95 - p.drop};
    const Vec2 shoulder{neck.x, neck.y - 8};
    const Vec2 feet[2] = {{hip.x - p.legSpread, 8}, {hip.x + p.legSpread, 8}};
    const Vec2 hands[2] = {{neck.x + 26, neck.y - 20 + p.armUp}, {neck.x - 20, neck.y - 28}};
    limb(*figure_, hip, neck, kLimb, c);
    figure_->drawSolidCircle({neck.x + p.lean * 0.2f, neck.y + 14}, 11, 0, 16, c);
    for (Vec2 foot : feet) limb(*figure_, hip, foot, kLimb, c);
    for (Vec2 hand : hands) limb(*figure_, shoulder, hand, kLimb, c);
    for (Vec2 joint : {hip, neck, shoulder, feet[0], feet[1], hands[0], hands[1]}) figure_->drawDot(joint, kLimb, c);
    // The model id as a row of dots (binary, low bit first) tells figures apart without fonts.
    unsigned id = static_cast<unsigned>(modelId_);
    for (int bit = 0; bit < 12; ++bit)
        if (id & (1u << bit)) figure_->drawDot({6.0f + bit * 7, kHeight - 6}, 2.5f, c);
}

}  // namespace engine
