#include "tool/DragonNode.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/DrawNode.h"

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

}  // namespace

std::shared_ptr<DragonNode> DragonNode::create(int modelId, const NodePtr& parent, int colourType) {
    auto node = std::make_shared<DragonNode>(modelId, colourType);
    node->setContentSize({kWidth, kHeight});
    node->setAnchorPoint({0.5f, 0.0f});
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
    Color4B c = colourOf(colourType_);
    Color4B frame{255, 255, 255, 90};
    figure_->clear();
    figure_->drawRect({0, 0}, {kWidth, kHeight}, frame);

    // A pose per action, so a screenshot shows which one is playing.
    float lean = 0, armUp = 0, legSpread = 8, drop = 0;
    switch (action_) {
        case Stand: armUp = 4 * swing; break;
        case Attack: lean = 18 * std::sin(t * 3.14159f); armUp = 40 * std::sin(t * 3.14159f); break;
        case Skill: armUp = 55; lean = 6 * swing; break;
        case Hurt: lean = -14 * std::sin(t * 3.14159f); break;
        case Death: drop = 60 * t; lean = -40 * t; break;
        case Walk: legSpread = 8 + 14 * swing; break;
        default: break;
    }
    Vec2 hip{kWidth / 2, 50 - drop * 0.6f};
    Vec2 neck{kWidth / 2 + lean, 95 - drop};
    figure_->drawSegment(hip, neck, 3, c);
    figure_->drawSolidCircle({neck.x + lean * 0.2f, neck.y + 14}, 11, 0, 16, c);
    figure_->drawSegment(hip, {hip.x - legSpread, 8}, 3, c);
    figure_->drawSegment(hip, {hip.x + legSpread, 8}, 3, c);
    figure_->drawSegment({neck.x, neck.y - 8}, {neck.x + 26, neck.y - 20 + armUp}, 3, c);
    figure_->drawSegment({neck.x, neck.y - 8}, {neck.x - 20, neck.y - 28}, 3, c);
    // The model id as a row of dots (binary, low bit first) tells figures apart without fonts.
    unsigned id = static_cast<unsigned>(modelId_);
    for (int bit = 0; bit < 12; ++bit)
        if (id & (1u << bit)) figure_->drawDot({6.0f + bit * 7, kHeight - 6}, 2.5f, c);
}

}  // namespace engine
