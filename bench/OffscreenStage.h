// The start the screen benchmarks share: a software renderer at the design size on a fresh
// director, with the texts and layout hooks the screens read.
#pragma once

#include <cstdlib>
#include <memory>

#include "GameInit.h"
#include "commonData/StringTable.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"

inline std::unique_ptr<engine::Renderer> startOffscreenStage() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    auto renderer = engine::Renderer::createOffscreen(1136, 768);
    engine::Director& d = engine::Director::instance();
    d.reset();
    d.setRenderer(renderer.get());
    STRING.loadFile((engine::FileUtils::instance().resourceRoot() / "text" / "zh-cn.json").string());
    wireLayoutHooks();
    return renderer;
}
