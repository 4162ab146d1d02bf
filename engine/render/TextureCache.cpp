/*
 * Keeps one shared texture per name and loads pictures from disk on first request. addImage tries
 * the kept textures, then the names known to be missing, and only then resolves the name to a path
 * and decodes the file. Failed names stay in missing_ until the file generation or the resolver
 * changes, so either event lets them be tried again. The removal methods drop only the cache's own
 * reference and pass over pinned textures.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
std::string defaultResolve(const std::string& name) {
    std::string found = FileUtils::instance().resourcePath(name);
    return found.empty() ? name : found;
}

void initImageCodecs() {
    // Set before the attempt, so codecs that fail to start are logged once and not tried again.
    static bool done = false;
    if (done) return;
    done = true;
    int want = IMG_INIT_PNG | IMG_INIT_JPG;
    if ((IMG_Init(want) & want) != want) log(std::string("image codecs incomplete: ") + IMG_GetError());
}
}  // namespace

TextureCache& TextureCache::instance() {
    // Never destroyed: textures must not outlive SDL or the texture registry at exit.
    static TextureCache* cache = new TextureCache();
    return *cache;
}

void TextureCache::setResolver(Resolver resolver) {
    resolver_ = std::move(resolver);
    missing_.clear();
    ++resolverVersion_;
}

std::string TextureCache::resolve(const std::string& name) const {
    return resolver_ ? resolver_(name) : defaultResolve(name);
}

TexturePtr TextureCache::addImage(const std::string& name) {
    // Kept textures come first, so one put in by addTexture is found even if its name was marked
    // missing earlier.
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    if (name.empty()) return nullptr;
    if (const uint64_t now = FileUtils::generation(); now != missingGeneration_) {
        missing_.clear();
        missingGeneration_ = now;
    }
    // Screens built again ask again for the same missing pictures: one look on disk a run.
    if (missing_.count(name)) return nullptr;
    initImageCodecs();
    std::string path = resolve(name);
    SDL_Surface* s = path.empty() ? nullptr : IMG_Load(path.c_str());
    if (!s) {
        logOnce("texture-missing:" + name, "missing picture: " + name + " (" + IMG_GetError() + ")");
        missing_.insert(name);
        return nullptr;
    }
    // The texture owns the surface from here on, so no path below frees it. A failed pixel
    // conversion shows up as a null surface().
    auto tex = std::make_shared<Texture>(s, name);
    if (!tex->surface()) {
        logOnce("texture-missing:" + name, "unreadable picture: " + name);
        missing_.insert(name);
        return nullptr;
    }
    textures_[name] = tex;
    return tex;
}

void TextureCache::addTexture(const std::string& key, TexturePtr texture) {
    if (!texture) return;
    textures_[key] = std::move(texture);
}

TexturePtr TextureCache::get(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::setPinned(const std::string& key, bool pinned) {
    if (auto it = textures_.find(key); it != textures_.end()) it->second->pinned = pinned;
}

void TextureCache::removeTexture(const std::string& key) {
    auto it = textures_.find(key);
    if (it != textures_.end() && !it->second->pinned) textures_.erase(it);
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the map's own reference.
    std::erase_if(textures_, [](const auto& kv) { return !kv.second->pinned && kv.second.use_count() == 1; });
}

void TextureCache::removeAllTextures() {
    std::erase_if(textures_, [](const auto& kv) { return !kv.second->pinned; });
}

}  // namespace engine
