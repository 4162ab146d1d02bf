/*
 * Turns plist sprite sheets into named frames that sprites look up by name. A load by file name
 * reads the text and hands it to addSpriteFramesWithData, which picks the texture, then parses
 * each entry through readFrame. Two maps share the frame pointers: frames_ answers lookups, while
 * sheets_ remembers what a sheet added so that it can be removed again. A sheet counts as loaded
 * once it has an entry in sheets_, and loading it again does nothing until that entry is removed.
 */
#include "engine/render/SpriteFrameCache.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Pulls the numbers out of plist geometry strings such as "{{2,4},{30,20}}" or "{-1.5,0}".
std::vector<float> numbers(const char* s) {
    // Braces and commas are skipped one character at a time, so "{{2,4},{30,20}}" gives 2, 4, 30,
    // 20. The nesting is not checked; callers judge the string by how many numbers came out.
    std::vector<float> out;
    while (s && *s) {
        char* end = nullptr;
        if ((*s >= '0' && *s <= '9') || *s == '-' || *s == '+' || *s == '.') {
            float v = std::strtof(s, &end);
            if (end != s) {
                out.push_back(v);
                s = end;
                continue;
            }
        }
        // Also steps over a lone sign or dot that strtof could not read; without this the loop
        // would never end.
        ++s;
    }
    return out;
}

// The value element that follows <key>name</key> in a plist <dict>.
pugi::xml_node dictValue(pugi::xml_node dict, const char* name) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::string_view(k.text().get()) == name) return k.next_sibling();
    // An empty node is harmless to callers: pugixml reads its text as "" and its children as empty
    // nodes.
    return {};
}

float numberValue(pugi::xml_node dict, const char* name, float fallback = 0) {
    pugi::xml_node v = dictValue(dict, name);
    return v ? v.text().as_float(fallback) : fallback;
}

bool boolValue(pugi::xml_node dict, const char* name) {
    pugi::xml_node v = dictValue(dict, name);
    // A plist boolean is an element of its own, <true/> or <false/>, so the value is in the tag
    // name and not in the text. A missing key reads as false.
    return v && std::string_view(v.name()) == "true";
}

bool rectValue(pugi::xml_node dict, const char* name, Rect& out) {
    auto n = numbers(dictValue(dict, name).text().get());
    // A missing key yields no numbers and fails here too. The output is written only on success,
    // so the caller's value survives a failure.
    if (n.size() != 4) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

bool pairValue(pugi::xml_node dict, const char* name, float& a, float& b) {
    auto n = numbers(dictValue(dict, name).text().get());
    if (n.size() != 2) return false;
    a = n[0];
    b = n[1];
    return true;
}

// Keeps the trailing slash so that a file name can be appended directly: "ui/menu.plist" gives
// "ui/", a bare name gives "".
std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// One frame entry of any of the common layouts; false when its geometry is unreadable.
bool readFrame(pugi::xml_node d, SpriteFrame& f) {
    // The layout is chosen by which key the entry has, not by the sheet's format number. The
    // rectangle is required; an unreadable offset becomes zero and an unreadable source size
    // becomes the trimmed size. On false the frame may be half filled and must be dropped.
    if (dictValue(d, "frame")) {  // formats 1 and 2
        if (!rectValue(d, "frame", f.rect)) return false;
        f.rotated = boolValue(d, "rotated");
        if (!pairValue(d, "offset", f.offset.x, f.offset.y)) f.offset = {};
        if (!pairValue(d, "sourceSize", f.originalSize.width, f.originalSize.height))
            f.originalSize = f.rect.size;
    } else if (dictValue(d, "textureRect")) {  // format 3
        if (!rectValue(d, "textureRect", f.rect)) return false;
        f.rotated = boolValue(d, "textureRotated");
        if (!pairValue(d, "spriteOffset", f.offset.x, f.offset.y)) f.offset = {};
        if (!pairValue(d, "spriteSourceSize", f.originalSize.width, f.originalSize.height))
            f.originalSize = f.rect.size;
    } else if (dictValue(d, "x")) {  // format 0
        // Absent numbers become 0 here, and rotated keeps its default of false.
        f.rect = Rect(numberValue(d, "x"), numberValue(d, "y"), numberValue(d, "width"), numberValue(d, "height"));
        f.offset = Vec2(numberValue(d, "offsetX"), numberValue(d, "offsetY"));
        f.originalSize = Size(numberValue(d, "originalWidth", f.rect.size.width),
                              numberValue(d, "originalHeight", f.rect.size.height));
    } else {
        return false;
    }
    // Geometry beyond any real sheet is corrupt; it would overflow pixel arithmetic later.
    auto sane = [](float v) { return std::isfinite(v) && std::fabs(v) <= 65536; };
    // Offsets may be negative, sizes may not. The finite test matters because strtof turns an
    // overflowing number into infinity.
    return sane(f.rect.origin.x) && sane(f.rect.origin.y) && sane(f.rect.size.width) && sane(f.rect.size.height) &&
           sane(f.offset.x) && sane(f.offset.y) && sane(f.originalSize.width) && sane(f.originalSize.height) &&
           f.rect.size.width >= 0 && f.rect.size.height >= 0 && f.originalSize.width >= 0 && f.originalSize.height >= 0;
}

}  // namespace

SpriteFramePtr SpriteFrame::create(TexturePtr texture, const Rect& rect, const std::string& name) {
    auto f = std::make_shared<SpriteFrame>();
    f->name = name;
    f->texture = std::move(texture);
    f->rect = rect;
    f->originalSize = rect.size;
    return f;
}

// Half the trimmed-away margin, shifted by the offset. A 30x20 frame of a 40x40 original with
// offset (-1.5, 0) starts at x = 5 - 1.5 = 3.5, y = 10.
Rect SpriteFrame::trimmedRect() const {
    return Rect((originalSize.width - rect.size.width) / 2 + offset.x,
                (originalSize.height - rect.size.height) / 2 + offset.y, rect.size.width, rect.size.height);
}

SpriteFrameCache& SpriteFrameCache::instance() {
    // Never destroyed, like the texture cache: its frames hold textures.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, {});
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    if (isSheetLoaded(plist)) return true;
    // Screens opened again ask again for the same missing sheets: one look on disk until files
    // may have come (a patch unpacked, see FileUtils::generation) or the lookup changed.
    const uint64_t now = FileUtils::generation();
    const unsigned resolver = TextureCache::instance().resolverVersion();
    // Both stamps must be refreshed together with the clearing, or the set would be emptied on
    // every call and remember nothing.
    if (now != missingGeneration_ || resolver != missingResolver_) {
        missingSheets_.clear();
        missingGeneration_ = now;
        missingResolver_ = resolver;
    }
    if (missingSheets_.count(plist)) return false;
    const std::optional<std::string> text = readFile(TextureCache::instance().resolve(plist));
    if (!text) {
        logOnce("sheet-missing:" + plist, "missing sprite sheet: " + plist);
        missingSheets_.insert(plist);
        return false;
    }
    return addSpriteFramesWithData(*text, plist, textureFile);
}

bool SpriteFrameCache::addSpriteFramesWithData(const std::string& xml, const std::string& sheetKey,
                                               const std::string& textureFile) {
    if (isSheetLoaded(sheetKey)) return true;
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) {
        log("unreadable sprite sheet: " + sheetKey);
        return false;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = dictValue(root, "frames");
    if (!frames || std::string_view(frames.name()) != "dict") {
        log("sprite sheet without frames: " + sheetKey);
        return false;
    }
    pugi::xml_node meta = dictValue(root, "metadata");
    // Without metadata the sheet is taken as format 0.
    int format = meta ? int(numberValue(meta, "format", 0)) : 0;
    if (format < 0 || format > 3) {
        log("sprite sheet format " + std::to_string(format) + " not supported: " + sheetKey);
        return false;
    }

    std::string texName = textureFile;
    // An explicit textureFile is used as given, while a name from the metadata is taken relative
    // to the sheet's folder.
    if (texName.empty() && meta) {
        std::string fromMeta = dictValue(meta, "realTextureFileName").text().get();
        if (fromMeta.empty()) fromMeta = dictValue(meta, "textureFileName").text().get();
        if (!fromMeta.empty()) texName = folderOf(sheetKey) + fromMeta;
    }
    if (texName.empty()) {
        auto dot = sheetKey.find_last_of('.');
        texName = (dot == std::string::npos ? sheetKey : sheetKey.substr(0, dot)) + ".png";
    }
    TexturePtr tex = TextureCache::instance().addImage(texName);

    // Created only after all the checks that return false, so a rejected sheet can be tried again.
    // From here the sheet counts as loaded, even if every frame in it gets skipped.
    auto& added = sheets_[sheetKey];
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node d = k.next_sibling();
        auto f = std::make_shared<SpriteFrame>();
        f->name = k.text().get();
        f->texture = tex;
        if (f->name.empty() || !d || std::string_view(d.name()) != "dict" || !readFrame(d, *f)) {
            log("sprite sheet " + sheetKey + ": bad frame \"" + f->name + "\" skipped");
            continue;
        }
        // Replaces a frame of the same name from an earlier sheet; that sheet's own list still
        // holds the old pointer.
        frames_[f->name] = f;
        added.emplace_back(f->name, f);
        if (pugi::xml_node aliases = dictValue(d, "aliases"))
            for (pugi::xml_node a = aliases.child("string"); a; a = a.next_sibling("string"))
                if (*a.text().get()) {
                    // An alias shares the frame object, whose name field stays the main one. It is
                    // recorded as well so that removing the sheet drops it.
                    frames_[a.text().get()] = f;
                    added.emplace_back(a.text().get(), f);
                }
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFramePtr frame, const std::string& name) {
    // Frames added this way belong to no sheet's list. A null frame is ignored and leaves an
    // existing one in place.
    if (frame) frames_[name] = std::move(frame);
}

SpriteFramePtr SpriteFrameCache::getSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = sheets_.find(plist);
    if (sheet == sheets_.end()) return;
    // If sheet B replaced "a" from sheet A, removing A finds B's pointer under "a" and keeps it.
    // Removing B later does not bring A's frame back.
    for (const auto& [name, frame] : sheet->second)
        if (auto it = frames_.find(name); it != frames_.end() && it->second == frame) frames_.erase(it);
    sheets_.erase(sheet);
}

// The sheet's entry stays, so loading the same sheet again returns early and does not restore this
// name.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeAllSpriteFrames() {
    frames_.clear();
    sheets_.clear();
    // Forgetting the misses too makes the next request look on disk again.
    missingSheets_.clear();
}

}  // namespace engine
