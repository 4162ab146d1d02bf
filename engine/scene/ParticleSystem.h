// A particle emitter (gravity mode): particles are born at a steady rate, move with speed,
// angle, gravity and radial/tangential acceleration, and blend from start to end size and colour.
// Reads the common particle plist keys; every value has a usable default.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

struct ParticleConfig {
    static constexpr float kInfinite = -1;
    int maxParticles = 100;
    float duration = kInfinite;
    float emissionRate = 0;  // particles a second; 0: maxParticles / life, as the files expect
    float life = 1, lifeVar = 0;
    float startSize = 16, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;  // endSize < 0: keep the start size
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    float speed = 50, speedVar = 0;
    float angle = 90, angleVar = 0;  // degrees, counter-clockwise from +x
    Vec2 gravity;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;  // degrees, clockwise
    Vec2 posVar;
    std::string textureFile;
};

class ParticleSystem : public Node {
public:
    // FREE: particles stay where they were born in the world; RELATIVE: they follow the
    // emitter's parent; GROUPED: they move with the emitter.
    enum class PositionType { FREE, RELATIVE, GROUPED };

    static std::shared_ptr<ParticleSystem> create();
    // A missing or unreadable file gives the defaults (logged once).
    static std::shared_ptr<ParticleSystem> create(const std::string& plistFile);
    static std::shared_ptr<ParticleSystem> createWithConfig(const ParticleConfig& config);
    ParticleSystem();
    const char* typeName() const override { return "ParticleSystem"; }

    // Parses particle plist text; false when it is not a plist dictionary.
    static bool parsePlist(const std::string& xml, ParticleConfig& out, Vec2* sourcePosition = nullptr);

    ParticleConfig& config() { return config_; }
    const ParticleConfig& config() const { return config_; }
    void setDuration(float seconds) { config_.duration = seconds; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    void setTotalParticles(int n);
    int getTotalParticles() const { return config_.maxParticles; }
    void setPositionType(PositionType t) { positionType_ = t; }
    PositionType getPositionType() const { return positionType_; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setTexture(TexturePtr texture) { texture_ = std::move(texture); }
    TexturePtr getTexture() const { return texture_; }
    void setRandomSeed(uint32_t seed) { rng_.seed(seed); }

    // Starts emitting again from the beginning (clears the live particles).
    void resetSystem();
    // Stops emitting; the live particles run out their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    float getElapsed() const { return elapsed_; }

    void update(float dt) override;
    void draw(Renderer& r, const Affine& world) override;
    std::string describe() const override;

private:
    struct Particle {
        Vec2 pos;    // offset from where it was born
        Vec2 start;  // where it was born: world (FREE), parent (RELATIVE) or node space (GROUPED)
        Vec2 dir;
        float radialAccel, tangentialAccel;
        Color4F color, deltaColor;
        float size, deltaSize;
        float rotation, deltaRotation;
        float life;
    };
    float random11();  // uniform in [-1, 1]
    void emit();
    void loadTexture();

    ParticleConfig config_;
    std::vector<Particle> particles_;
    PositionType positionType_ = PositionType::FREE;
    bool active_ = true;
    bool autoRemove_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    TexturePtr texture_;
    std::mt19937 rng_;
    std::string source_;
};
using ParticleSystemPtr = std::shared_ptr<ParticleSystem>;

}  // namespace engine
