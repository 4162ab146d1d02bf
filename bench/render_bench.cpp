// One frame of 2000 rotated, scaled, tinted sprites through the scene graph, against the same
// quads drawn straight through SDL on the same offscreen software renderer; and the same with
// upright, untinted sprites, where SDL's own cost is small and the engine's shows.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

constexpr int kCount = 2000;
constexpr int kSide = 16;

struct Quad {
    Vec2 pos;
    // Angles are in degrees, and spin is added once per drawn frame. The angle is never wrapped at
    // 360.
    float rotation, spin, scale;
    Color4B color;
};

// Both paths share the renderer, the texture and the quads, and move the quads the same way.
struct Stage {
    // Declared first so that it is destroyed last, after the scene, sprites and texture that were
    // used with it.
    std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(1136, 768);
    TexturePtr texture;
    std::vector<Quad> quads;
    ScenePtr scene;
    // Plain pointers in the same order as quads, so index i means the same square in both. The
    // shared pointers are handed to the scene, which must outlive any use of these.
    std::vector<Sprite*> sprites;
    bool plain;

    // plain: upright, untinted, fully opaque node colour.
    explicit Stage(bool plainQuads = false) : plain(plainQuads) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        SDL_Rect inner{3, 3, kSide - 6, kSide - 6};
        // SDL_FillRect overwrites pixels without blending, so the middle 10 by 10 really holds
        // alpha 160 inside a 3-pixel opaque white border.
        SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, 200, 200, 200, 160));
        texture = std::make_shared<Texture>(s, "bench");
        // The fixed seed gives every Stage in a build the same quads, so separate benchmarks draw
        // the same picture.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(0, 1136), y(0, 768), unit(0, 1);
        for (int i = 0; i < kCount; ++i)
            quads.push_back({{x(rng), y(rng)}, unit(rng) * 360, unit(rng) * 4 - 2, 0.5f + unit(rng) * 1.5f,
                             Color4B(uint8_t(unit(rng) * 255), uint8_t(unit(rng) * 255), uint8_t(unit(rng) * 255),
                                     uint8_t(128 + unit(rng) * 127))});
        // Overwritten after the random draws, so positions and scales match those of the turning,
        // tinted stage.
        if (plain)
            for (Quad& q : quads) {
                q.rotation = q.spin = 0;
                q.color = Color4B(255, 255, 255, 255);
            }
        // Whole frames against SDL's: the upright sprites never move, so nothing would be drawn again.
        renderer->setChangedOnly(false);
        Director& d = Director::instance();
        d.reset();
        d.setRenderer(renderer.get());
        scene = Scene::create();
        for (const Quad& q : quads) {
            auto sp = Sprite::createWithTexture(texture);
            sp->setPosition(q.pos);
            sp->setScale(q.scale);
            sp->setColor(Color3B(q.color.r, q.color.g, q.color.b));
            sp->setOpacity(q.color.a);
            sprites.push_back(sp.get());
            scene->addChild(sp);
        }
        d.runWithScene(scene);
        // Runs one frame before any timing starts, so work done only on the first frame stays out
        // of the results.
        d.mainLoop(0);
    }
    ~Stage() {
        // The director was given a bare renderer pointer. It must let go here, before the members
        // are destroyed.
        Director::instance().reset();
        Director::instance().setRenderer(nullptr);
    }

    void sceneFrame() {
        if (plain) {
            Director::instance().mainLoop(1.0f / 60);
            return;
        }
        for (size_t i = 0; i < quads.size(); ++i) {
            // Both paths advance the same quads. When they run in turn, a quad at 10 with spin 1.5
            // is drawn at 11.5 here and at 13 by straightFrame.
            quads[i].rotation += quads[i].spin;
            sprites[i]->setRotation(quads[i].rotation);
        }
        Director::instance().mainLoop(1.0f / 60);
    }

    void straightFrame() {
        SDL_Renderer* r = renderer->sdl();
        SDL_Texture* t = texture->upload(r);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_Rect src{0, 0, kSide, kSide};
        if (plain) {
            // Colour and alpha modulation stay on the texture until changed, so setting them once
            // covers every white quad.
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
            for (Quad& q : quads) {
                float side = kSide * q.scale;
                // Scene y grows upward from the bottom and SDL's downward from the top, hence 768
                // minus y; half the side turns a centre into a corner. Position (100, 200) at
                // scale 1.5 gives side 24 and corner (88, 556).
                SDL_FRect dst{q.pos.x - side / 2, 768 - q.pos.y - side / 2, side, side};
                SDL_RenderCopyF(r, t, &src, &dst);
            }
            return;
        }
        for (Quad& q : quads) {
            q.rotation += q.spin;
            float side = kSide * q.scale;
            SDL_FRect dst{q.pos.x - side / 2, 768 - q.pos.y - side / 2, side, side};
            SDL_SetTextureColorMod(t, q.color.r, q.color.g, q.color.b);
            SDL_SetTextureAlphaMod(t, q.color.a);
            // A null centre turns the quad about the middle of dst, which is the quad's position.
            SDL_RenderCopyExF(r, t, &src, &dst, q.rotation, nullptr, SDL_FLIP_NONE);
        }
    }
};

void BM_SceneGraphFrame(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) stage.sceneFrame();
    state.counters["sprites"] = kCount;
}
BENCHMARK(BM_SceneGraphFrame)->Unit(benchmark::kMillisecond);

void BM_StraightSdlFrame(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) stage.straightFrame();
    state.counters["quads"] = kCount;
}
BENCHMARK(BM_StraightSdlFrame)->Unit(benchmark::kMillisecond);

// Both paths in turn within each iteration, so drift in the machine hits them alike.
void sceneOverStraight(benchmark::State& state, bool plain) {
    Stage stage(plain);
    using Clock = std::chrono::steady_clock;
    double sceneSec = 0, straightSec = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        stage.sceneFrame();
        auto t1 = Clock::now();
        stage.straightFrame();
        auto t2 = Clock::now();
        sceneSec += std::chrono::duration<double>(t1 - t0).count();
        straightSec += std::chrono::duration<double>(t2 - t1).count();
    }
    double n = double(state.iterations());
    state.counters["scene_ms"] = sceneSec / n * 1000;
    state.counters["straight_ms"] = straightSec / n * 1000;
    // Above 1 means the scene graph took longer: 0.5 s against 0.4 s gives 1.25. The test avoids
    // dividing by zero.
    state.counters["ratio"] = straightSec > 0 ? sceneSec / straightSec : 0;
}

void BM_SceneOverStraight(benchmark::State& state) { sceneOverStraight(state, false); }
BENCHMARK(BM_SceneOverStraight)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlainSceneOverStraight(benchmark::State& state) { sceneOverStraight(state, true); }
BENCHMARK(BM_PlainSceneOverStraight)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
