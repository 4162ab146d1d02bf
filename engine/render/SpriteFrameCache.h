// Sprite frames and the cache of sheets (plist, formats 1 to 3, rotated frames). Frame names
// share one namespace across sheets; a later sheet's frame of the same name wins.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/Texture.h"

namespace engine {

struct SpriteFrame {
    std::string name;
    // Null when the sheet's picture is missing: sprites then show a placeholder of originalSize.
    TexturePtr texture;
    // The frame's pixels in the texture (y down), width and height as the frame stands upright;
    // a rotated frame is stored turned 90 degrees clockwise, so it covers height x width there.
    Rect rect;
    bool rotated = false;
    // Centre of the trimmed pixels relative to the centre of the original picture (y up).
    Vec2 offset;
    Size originalSize;
    bool placeholder = false;

    static std::shared_ptr<SpriteFrame> create(TexturePtr texture, const Rect& rect, const std::string& name = {});
    // Where the trimmed pixels sit in the untrimmed picture's content space (y up).
    Rect trimmedRect() const;
};
using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Loads a sheet; the picture comes from the sheet's metadata, else the sheet's name with
    // ".png". A sheet already loaded is left as it is. False when the sheet can't be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // Parses sheet text (exposed for loading sheets that are not files).
    bool addSpriteFramesWithData(const std::string& xml, const std::string& sheetKey, const std::string& textureFile);
    bool isSheetLoaded(const std::string& plist) const { return sheets_.count(plist) != 0; }

    void addSpriteFrame(SpriteFramePtr frame, const std::string& name);
    SpriteFramePtr getSpriteFrame(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    size_t size() const { return frames_.size(); }

    // Drops the frames this sheet added, unless another sheet has since replaced them.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeAllSpriteFrames();

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, SpriteFramePtr> frames_;
    // Sheet name -> the names it added with their frames (compared by identity at removal).
    std::unordered_map<std::string, std::vector<std::pair<std::string, SpriteFramePtr>>> sheets_;
    // Sheets with no readable file, as of missingGeneration_ and the texture cache's lookup.
    std::unordered_set<std::string> missingSheets_;
    uint64_t missingGeneration_ = 0;
    unsigned missingResolver_ = 0;
};

}  // namespace engine
