// The reference of the frame figures: a bare unblended fill of the whole target, timed in turn
// with each frame in the same process; and two parts of an iteration timed apart.
#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

// The reference: a bare unblended full-target fill on a software renderer of the same size.
struct BareFill {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1136, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    double seconds = 0;
    long fills = 0;
    uint8_t shade = 0;
    BareFill() {
        if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    }
    ~BareFill() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
    }
    void run() {
        using Clock = std::chrono::steady_clock;
        auto t0 = Clock::now();
        SDL_SetRenderDrawColor(renderer, ++shade, 40, 80, 255);
        SDL_RenderFillRect(renderer, nullptr);
        SDL_RenderFlush(renderer);
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        ++fills;
    }
    double ms() const { return fills ? seconds / double(fills) * 1000 : 0; }
};

// Each frame timed apart, and the reference right after it.
struct Timed {
    BareFill fill;
    double seconds = 0;
    long frames = 0;
    template <typename F>
    void frame(F&& f) {
        using Clock = std::chrono::steady_clock;
        auto t0 = Clock::now();
        f();
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        ++frames;
        fill.run();
    }
    // `ratio` names the counter of the frame over the fill.
    void report(benchmark::State& state, const char* ratio = "over_fill") const {
        const double ms = frames ? seconds / double(frames) * 1000 : 0;
        state.counters["frame_ms"] = ms;
        state.counters["fill_ms"] = fill.ms();
        state.counters[ratio] = fill.ms() > 0 ? ms / fill.ms() : 0;
    }
};

// Two parts of each iteration timed apart (seconds added up), reported in ms a part with the
// first over the second.
struct TwoParts {
    double first = 0, second = 0;
    void report(benchmark::State& state, const char* firstName, const char* secondName, const char* ratio) const {
        const double n = double(state.iterations());
        state.counters[firstName] = n > 0 ? first / n * 1000 : 0;
        state.counters[secondName] = n > 0 ? second / n * 1000 : 0;
        state.counters[ratio] = second > 0 ? first / second : 0;
    }
};
