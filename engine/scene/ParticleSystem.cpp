/*
 * Simulates a particle emitter on the CPU and draws each particle as one tinted textured quad. The
 * factory functions fill the settings, from defaults, a given config or plist text, then pick a
 * texture and schedule the per-tick update. Each tick first ages and moves the live particles,
 * then drops the dead ones, then emits new ones, and last checks the duration and the automatic
 * removal. Emission fixes a particle's random start values and its per-second changes, so later
 * ticks only add those up. A stopped system keeps moving and drawing its remaining particles.
 */
#include "engine/scene/ParticleSystem.h"

#include <SDL.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// A soft white dot for systems without a picture (or whose picture is missing): a placeholder
// box per particle would bury the screen.
TexturePtr defaultDot() {
    static TexturePtr dot = [] {
        constexpr int n = 32;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return TexturePtr();
        SDL_LockSurface(s);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Distance is measured from the pixel's centre and scaled so the edge of the
                // picture is 1. Pixel (15,15) lies about 0.044 from the middle and gets alpha 243;
                // pixel (0,0) lies about 1.37 away and is clamped to 0.
                float dx = (float(x) + 0.5f - n / 2.f) / (n / 2.f), dy = (float(y) + 0.5f - n / 2.f) / (n / 2.f);
                float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
                // Rows are found through pitch, which may be larger than n * 4 bytes.
                auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
                row[x] = (uint32_t(a * 255) << 24) | 0xFFFFFF;
            }
        SDL_UnlockSurface(s);
        return std::make_shared<Texture>(s, "particle:dot");
    }();
    return dot;
}

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

}  // namespace

bool ParticleSystem::parsePlist(const std::string& xml, ParticleConfig& c, Vec2* sourcePosition) {
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) return false;
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return false;
    std::unordered_map<std::string, pugi::xml_node> values;
    // Keys and values alternate as siblings, so a key's value is the node right after it. A
    // repeated key keeps its last value.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (pugi::xml_node v = k.next_sibling()) values[k.text().get()] = v;
    // Leaves the field as it was when the key is absent or its text isn't a finite number, which
    // is how defaults survive a partial file. strtof would accept "inf" and "nan", hence the
    // isfinite test.
    auto num = [&](const char* key, float& out) {
        auto it = values.find(key);
        if (it == values.end()) return;
        std::string tag = it->second.name();
        if (tag == "true") out = 1;
        else if (tag == "false") out = 0;
        else {
            const char* t = it->second.text().get();
            char* end = nullptr;
            float v = std::strtof(t, &end);
            if (end != t && std::isfinite(v)) out = v;
        }
    };
    auto color = [&](const char* prefix, Color4F& out) {
        std::string p = prefix;
        num((p + "Red").c_str(), out.r);
        num((p + "Green").c_str(), out.g);
        num((p + "Blue").c_str(), out.b);
        num((p + "Alpha").c_str(), out.a);
    };
    // num() writes floats, so the count takes a detour through one. The fraction is cut off and
    // the range enforced: 250.7 gives 250, -5 gives 0 and 200000 gives 100000.
    float maxParticles = float(c.maxParticles);
    num("maxParticles", maxParticles);
    c.maxParticles = std::clamp(int(maxParticles), 0, 100000);
    num("duration", c.duration);
    num("particleLifespan", c.life);
    num("particleLifespanVariance", c.lifeVar);
    num("startParticleSize", c.startSize);
    num("startParticleSizeVariance", c.startSizeVar);
    num("finishParticleSize", c.endSize);
    num("finishParticleSizeVariance", c.endSizeVar);
    color("startColor", c.startColor);
    color("startColorVariance", c.startColorVar);
    color("finishColor", c.endColor);
    color("finishColorVariance", c.endColorVar);
    num("speed", c.speed);
    num("speedVariance", c.speedVar);
    num("angle", c.angle);
    num("angleVariance", c.angleVar);
    num("gravityx", c.gravity.x);
    num("gravityy", c.gravity.y);
    num("radialAcceleration", c.radialAccel);
    num("radialAccelVariance", c.radialAccelVar);
    num("tangentialAcceleration", c.tangentialAccel);
    num("tangentialAccelVariance", c.tangentialAccelVar);
    num("rotationStart", c.startSpin);
    num("rotationStartVariance", c.startSpinVar);
    num("rotationEnd", c.endSpin);
    num("rotationEndVariance", c.endSpinVar);
    num("sourcePositionVariancex", c.posVar.x);
    num("sourcePositionVariancey", c.posVar.y);
    num("emissionRate", c.emissionRate);
    if (auto it = values.find("textureFileName"); it != values.end()) c.textureFile = it->second.text().get();
    if (sourcePosition) {
        num("sourcePositionx", sourcePosition->x);
        num("sourcePositiony", sourcePosition->y);
    }
    return true;
}

// Every system starts with its own random sequence; setRandomSeed() replaces it with a repeatable
// one.
ParticleSystem::ParticleSystem() : rng_(std::random_device{}()) {}

std::shared_ptr<ParticleSystem> ParticleSystem::create() {
    auto p = std::make_shared<ParticleSystem>();
    p->loadTexture();
    p->scheduleUpdate();
    return p;
}

std::shared_ptr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto p = std::make_shared<ParticleSystem>();
    p->config_ = config;
    p->loadTexture();
    p->scheduleUpdate();
    return p;
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    auto p = std::make_shared<ParticleSystem>();
    p->source_ = plistFile;
    const std::optional<std::string> text = readFile(TextureCache::instance().resolve(plistFile));
    Vec2 source;
    ParticleConfig c;
    if (text && parsePlist(*text, c, &source)) {
        p->config_ = c;
        p->setPosition(source);
        // A picture named by the file sits beside it.
        if (!c.textureFile.empty() && c.textureFile.find('/') == std::string::npos) {
            // "fx/fire.plist" naming "fire.png" gives "fx/fire.png". A picture name that already
            // holds a slash is used unchanged.
            auto slash = plistFile.rfind('/');
            if (slash != std::string::npos) p->config_.textureFile = plistFile.substr(0, slash + 1) + c.textureFile;
        }
    } else {
        logOnce("particle-missing:" + plistFile, "particle file \"" + plistFile + "\" missing or unreadable, using defaults");
    }
    p->loadTexture();
    p->scheduleUpdate();
    return p;
}

// Runs once per factory call, after config_ is filled. Changing config().textureFile later doesn't
// change the picture; setTexture() does.
void ParticleSystem::loadTexture() {
    if (!config_.textureFile.empty()) texture_ = TextureCache::instance().addImage(config_.textureFile);
    if (!texture_) texture_ = defaultDot();
}

void ParticleSystem::setTotalParticles(int n) {
    config_.maxParticles = std::max(0, n);
    // New particles are appended and erasing keeps the order, so shrinking drops the youngest
    // ones.
    if (particles_.size() > size_t(config_.maxParticles)) particles_.resize(size_t(config_.maxParticles));
}

float ParticleSystem::random11() { return std::uniform_real_distribution<float>(-1.f, 1.f)(rng_); }

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    // Sets the clock to exactly the duration, even if the last tick overshot it: with a duration
    // of 2, a stop at 2.03 reports 2.
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

// Adds one particle without checking the limit; update() does that before each call. The order of
// the random11() calls decides what a given seed produces, so moving or adding one changes seeded
// effects.
void ParticleSystem::emit() {
    const ParticleConfig& c = config_;
    Particle p{};
    p.life = std::max(0.f, c.life + c.lifeVar * random11());
    p.pos = {c.posVar.x * random11(), c.posVar.y * random11()};
    // The origin is captured at birth in the space that draw() expects for the same position type.
    // Switching the type while particles are alive makes draw() read their old origins in the
    // wrong space.
    switch (positionType_) {
        case PositionType::FREE: p.start = convertToWorldSpace({0, 0}); break;
        case PositionType::RELATIVE: p.start = getPosition(); break;
        case PositionType::GROUPED: p.start = {0, 0}; break;
    }
    // Degrees to radians: angle 90 with speed 50 gives a velocity of about (0, 50), straight up.
    float a = (c.angle + c.angleVar * random11()) * kPi / 180;
    float speed = c.speed + c.speedVar * random11();
    p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
    p.radialAccel = c.radialAccel + c.radialAccelVar * random11();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * random11();
    auto pick = [&](const Color4F& v, const Color4F& var) {
        return Color4F{clamp01(v.r + var.r * random11()), clamp01(v.g + var.g * random11()),
                       clamp01(v.b + var.b * random11()), clamp01(v.a + var.a * random11())};
    };
    p.color = pick(c.startColor, c.startColorVar);
    Color4F end = pick(c.endColor, c.endColorVar);
    // Only the divisor is raised, so a zero life can't divide by zero. Such a particle is still
    // stored and disappears in the next update.
    float life = std::max(p.life, 1e-6f);
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};
    p.size = std::max(0.f, c.startSize + c.startSizeVar * random11());
    // A negative end size means this particle's own random start size, so its deltaSize is 0.
    float endSize = c.endSize < 0 ? p.size : std::max(0.f, c.endSize + c.endSizeVar * random11());
    p.deltaSize = (endSize - p.size) / life;
    p.rotation = c.startSpin + c.startSpinVar * random11();
    p.deltaRotation = (c.endSpin + c.endSpinVar * random11() - p.rotation) / life;
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.life -= dt;
        // Dead particles are only skipped here, since erasing inside the loop would invalidate it.
        if (p.life <= 0) continue;
        Vec2 radial;
        // Unit vector pointing away from the birth point. Exactly at that point there is no
        // direction, and the test avoids dividing by a zero length.
        if (p.pos.x != 0 || p.pos.y != 0) radial = p.pos / p.pos.length();
        // The radial direction turned 90 degrees counter-clockwise: (1,0) becomes (0,1).
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
        // Velocity changes before position, so the new speed already counts in this tick. From
        // rest with gravity -100 and dt 0.1, the velocity becomes -10 and the offset -1.
        p.dir += accel * dt;
        p.pos += p.dir * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.life <= 0; });

    if (active_) {
        float rate = config_.emissionRate > 0 ? config_.emissionRate
                     : config_.life > 0       ? float(config_.maxParticles) / config_.life
                                              : 0;
        if (rate > 0) {
            // With 100 particles, a life of 1 and no explicit rate, one is due every 0.01 seconds.
            // The remainder stays in emitCounter_, so the average rate doesn't depend on the tick
            // length.
            float interval = 1 / rate;
            size_t cap = size_t(config_.maxParticles);
            if (particles_.size() < cap) emitCounter_ += dt;
            // The small slack keeps whole ticks of the virtual clock from losing a particle to rounding.
            while (particles_.size() < cap && emitCounter_ + 1e-5f >= interval) {
                emit();
                emitCounter_ -= interval;
            }
            // Time spent at the limit isn't saved up, otherwise freed slots would be filled in a
            // burst.
            if (particles_.size() >= cap) emitCounter_ = 0;
        }
        elapsed_ += dt;
        // Checked after emission, so the last tick still emits. A negative duration never ends.
        if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
    }

    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        NodePtr keep = self();  // the parent drops its reference inside removeFromParent
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& r, const Affine& world) {
    if (!texture_ || particles_.empty()) return;
    // Length of the transformed x axis, used for both directions, so particles stay square under
    // uneven scaling.
    float scale = std::sqrt(world.a * world.a + world.b * world.b);
    // Parent-space origins are taken into node space here, so that applying world below cancels
    // the emitter's own transform and leaves only that of its parent.
    Affine toLocal = positionType_ == PositionType::RELATIVE ? getNodeToParentTransform().inverse() : Affine{};
    Color3B nc = drawColor();
    float na = float(drawOpacity()) / 255.f;
    PixelRect src{0, 0, texture_->width(), texture_->height()};
    for (const Particle& p : particles_) {
        Vec2 c;
        switch (positionType_) {
            // Already in world space, so world isn't applied; only the size still follows the
            // node's scale.
            case PositionType::FREE: c = p.start + p.pos; break;
            case PositionType::RELATIVE: c = world.apply(toLocal.apply(p.start + p.pos)); break;
            case PositionType::GROUPED: c = world.apply(p.start + p.pos); break;
        }
        float h = p.size * scale / 2;
        if (h <= 0) continue;
        // Spin is clockwise in degrees while this rotation is counter-clockwise, hence the minus
        // sign.
        float a = -p.rotation * kPi / 180;
        Vec2 ux = Vec2(std::cos(a), std::sin(a)) * h, uy = Vec2(-std::sin(a), std::cos(a)) * h;
        Vec2 q[4] = {c - ux - uy, c + ux - uy, c - ux + uy, c + ux + uy};
        // Scales a 0..1 channel by the node's channel: 0.5 with 128 gives 64. The clamp keeps the
        // cast to a byte in range.
        auto ch = [](float v, uint8_t n) { return uint8_t(std::lround(clamp01(v) * float(n))); };
        Color4B tint{ch(p.color.r, nc.r), ch(p.color.g, nc.g), ch(p.color.b, nc.b), ch(p.color.a * na, 255)};
        r.drawTexture(*texture_, src, q, tint);
    }
}

std::string ParticleSystem::describe() const {
    std::string s = "particles=" + std::to_string(particles_.size()) + (active_ ? " active" : " stopped");
    if (!source_.empty()) s += " file=" + source_;
    return s;
}

}  // namespace engine
