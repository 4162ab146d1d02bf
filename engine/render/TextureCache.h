// The texture cache: one shared Texture per picture name. Sprites hold their textures by
// shared_ptr, so dropping a texture from the cache never leaves a sprite without pixels.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
public:
    // Maps a picture name to a file path. By default FileUtils' resource lookup (a patched copy
    // first, then the shipped res/); a name it cannot find is taken as given.
    using Resolver = std::function<std::string(const std::string&)>;

    static TextureCache& instance();

    void setResolver(Resolver resolver);  // empty restores the default
    std::string resolve(const std::string& name) const;
    // Moves on with every setResolver: a name resolve() could not find may be found now.
    unsigned resolverVersion() const { return resolverVersion_; }

    // The cached texture, loaded (PNG or JPEG) on first use; null when the picture is missing or
    // unreadable, logged once per name. A name found missing is not looked up again until files
    // or folders change (a patch unpacked, see FileUtils::generation) or the resolver does.
    TexturePtr addImage(const std::string& name);
    // Puts a texture made in memory under a key (replacing what was there).
    void addTexture(const std::string& key, TexturePtr texture);
    TexturePtr get(const std::string& key) const;
    bool contains(const std::string& key) const { return textures_.count(key) != 0; }
    size_t size() const { return textures_.size(); }

    // Pinned textures (the common pictures loaded at start-up) survive every removal below.
    void setPinned(const std::string& key, bool pinned);

    void removeTexture(const std::string& key);
    // Drops the textures nobody but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();

private:
    TextureCache() = default;
    Resolver resolver_;
    std::unordered_map<std::string, TexturePtr> textures_;
    // Names with no readable picture, as of missingGeneration_; as many as the names asked.
    std::unordered_set<std::string> missing_;
    uint64_t missingGeneration_ = 0;
    unsigned resolverVersion_ = 0;
};

}  // namespace engine
