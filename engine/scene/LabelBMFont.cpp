/*
 * Reads text .fnt files into glyph tables and draws strings with them. BMFont::load() caches the
 * parsed font by name and labels share it read-only, while each label holds its own page textures.
 * layout() turns the text into quads in content space whenever it changes, and draw() merely
 * transforms them. A label without a usable font has font_ null; layout() then renders the text
 * into one texture, which draw() shows instead.
 */
#include "engine/scene/LabelBMFont.h"

#include <charconv>
#include <filesystem>
#include <sstream>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRender.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"

namespace engine {

namespace {

// One .fnt line: its tag and key=value pairs; values may be quoted and hold spaces.
struct FntLine {
    std::string tag;
    std::unordered_map<std::string, std::string> values;

    int num(const std::string& key, int dflt = 0) const {
        auto it = values.find(key);
        if (it == values.end()) return dflt;
        int v = dflt;
        const std::string& s = it->second;
        // Reads a leading integer and ignores what follows, so "12,4" gives 12. An empty,
        // non-numeric or overflowing value yields dflt, and so does one with a leading plus sign,
        // which from_chars does not accept.
        auto res = std::from_chars(s.data(), s.data() + s.size(), v);
        return res.ec == std::errc() ? v : dflt;
    }
    std::string str(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
};

// Splits a line such as page id=0 file="a b.png" into the tag "page" and the values id and file. A
// key without "=" gets an empty value, and a repeated key keeps its last one. There are no escapes
// inside quotes.
FntLine splitLine(const std::string& line) {
    FntLine out;
    size_t i = 0, n = line.size();
    auto skipSpace = [&] { while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i; };
    skipSpace();
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') out.tag += line[i++];
    while (true) {
        skipSpace();
        if (i >= n) break;
        // Each pass consumes at least one character, either into the key or as a lone "=", so the
        // loop ends on malformed lines too.
        std::string key;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') key += line[i++];
        std::string value;
        if (i < n && line[i] == '=') {
            ++i;
            if (i < n && line[i] == '"') {
                ++i;
                while (i < n && line[i] != '"') value += line[i++];
                // Steps over the closing quote; when it is missing, the value has taken the rest
                // of the line.
                if (i < n) ++i;
            } else {
                while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') value += line[i++];
            }
        }
        if (!key.empty()) out.values[key] = value;
    }
    return out;
}

// Also rejects the -1 that parse() uses for an absent id. It has to run before the cast to
// char32_t, where a negative number would turn into a huge one.
bool validCodePoint(int id) { return id >= 0 && id <= 0x10FFFF; }

}  // namespace

// Lines may come in any order, unknown tags are skipped, and a later page, char or kerning line
// replaces an earlier one with the same id or pair.
std::shared_ptr<BMFont> BMFont::parse(const std::string& text) {
    auto font = std::make_shared<BMFont>();
    bool common = false;
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        FntLine l = splitLine(raw);
        if (l.tag == "info") {
            font->face = l.str("face");
            font->size = std::abs(l.num("size"));  // negative sizes mean "match char height"
        } else if (l.tag == "common") {
            font->lineHeight = l.num("lineHeight");
            font->base = l.num("base");
            common = true;
        } else if (l.tag == "page") {
            std::string file = l.str("file");
            if (!file.empty()) font->pages[l.num("id")] = file;
        } else if (l.tag == "char") {
            int id = l.num("id", -1);
            if (!validCodePoint(id)) continue;
            BMFontGlyph g;
            g.x = l.num("x");
            g.y = l.num("y");
            // A negative size becomes 0, which makes layout() treat the glyph like a space: it
            // moves the pen but adds no quad.
            g.width = std::max(0, l.num("width"));
            g.height = std::max(0, l.num("height"));
            g.xoffset = l.num("xoffset");
            g.yoffset = l.num("yoffset");
            g.xadvance = l.num("xadvance");
            g.page = l.num("page");
            font->glyphs[char32_t(id)] = g;
        } else if (l.tag == "kerning") {
            int a = l.num("first", -1), b = l.num("second", -1);
            if (validCodePoint(a) && validCodePoint(b))
                font->kerning[{char32_t(a), char32_t(b)}] = l.num("amount");
        }
    }
    if (!common || font->glyphs.empty()) return nullptr;
    // layout() steps down by this value, so it must be positive or the lines would fall on top of
    // each other.
    if (font->lineHeight <= 0) font->lineHeight = std::max(1, font->size);
    return font;
}

std::shared_ptr<const BMFont> BMFont::load(const std::string& fntFile) {
    static std::unordered_map<std::string, std::shared_ptr<const BMFont>> cache;
    if (auto it = cache.find(fntFile); it != cache.end()) return it->second;
    const std::optional<std::string> text = readFile(TextureCache::instance().resolve(fntFile));
    if (!text) return nullptr;  // not remembered: a patch may bring the file later
    std::shared_ptr<const BMFont> font = parse(*text);
    if (!font) logOnce("fnt-bad:" + fntFile, "bitmap font \"" + fntFile + "\" has no glyphs");
    // A file that was read but did not parse is stored as null, so it is not parsed again on later
    // calls.
    cache[fntFile] = font;
    return font;
}

LabelBMFont::LabelBMFont() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<LabelBMFont> LabelBMFont::create(const std::string& text, const std::string& fntFile) {
    auto l = std::make_shared<LabelBMFont>();
    l->fnt_ = fntFile;
    l->font_ = BMFont::load(fntFile);
    if (l->font_) {
        // Taken before the pages are loaded: if one is missing, the fallback text still uses the
        // font's own size. Without a size it stays at the default of 20.
        if (l->font_->size > 0) l->fallbackSize_ = float(l->font_->size);
        // Page files are named relative to the .fnt: "fonts/a.fnt" with the page "a.png" loads
        // "fonts/a.png".
        std::string dir = std::filesystem::path(fntFile).parent_path().generic_string();
        for (const auto& [id, file] : l->font_->pages) {
            std::string name = dir.empty() ? file : dir + "/" + file;
            TexturePtr t = TextureCache::instance().addImage(name);
            if (!t) {
                // One missing page gives up the font for the whole label. This drops the label's
                // own reference; the cache keeps the font. Pages already collected are cleared
                // after the loop.
                l->font_.reset();
                break;
            }
            l->pages_[id] = t;
        }
        if (!l->font_) l->pages_.clear();
    }
    if (!l->font_) logOnce("fnt-fallback:" + fntFile, "bitmap font \"" + fntFile + "\" unusable, drawing with the TTF font");
    l->text_ = text;
    // Called directly because setString() returns early on an unchanged text, which would leave a
    // label created with empty text without a layout.
    l->layout();
    return l;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void LabelBMFont::layout() {
    quads_.clear();
    if (!font_) {
        TextStyle style;
        style.size = fallbackSize_;
        fallback_ = renderText(text_, style);
        setContentSize(fallback_ ? Size(float(fallback_->width()), float(fallback_->height())) : Size());
        return;
    }
    auto cps = decodeUtf8(text_);
    int lines = 1;
    // The comparison adds 1 for each line break, so "ab\nc" has 2 lines, and a trailing break adds
    // an empty one.
    for (const auto& c : cps) lines += c.cp == '\n';
    float lh = float(font_->lineHeight);
    float height = lh * float(lines);
    // x is the pen position and top the upper edge of the current line. With y upwards, the first
    // line starts at the full height and later ones move down by lh.
    float x = 0, top = height, width = 0;
    char32_t prev = 0;
    for (const auto& c : cps) {
        if (c.cp == '\n') {
            x = 0;
            top -= lh;
            // 0 means no left neighbour, so kerning does not reach across a line break.
            prev = 0;
            continue;
        }
        auto it = font_->glyphs.find(c.cp);
        if (it == font_->glyphs.end()) {
            logOnce("fnt-glyph:" + fnt_ + ":" + std::to_string(uint32_t(c.cp)),
                    "bitmap font \"" + fnt_ + "\" has no glyph " + std::to_string(uint32_t(c.cp)));
            // A missing glyph takes no room and leaves prev alone, so the characters on either
            // side of it are kerned as neighbours.
            continue;
        }
        if (prev)
            if (auto k = font_->kerning.find({prev, c.cp}); k != font_->kerning.end()) x += float(k->second);
        const BMFontGlyph& g = it->second;
        // Glyphs without a picture still advance the pen. The page check guarantees that
        // pages_.at() in draw() finds its entry.
        if (g.width > 0 && g.height > 0 && pages_.count(g.page)) {
            // yoffset counts down from the top of the line: with top 32, yoffset 5 and height 20,
            // the quad's lower edge is at 7.
            Rect dst(x + float(g.xoffset), top - float(g.yoffset) - float(g.height), float(g.width),
                     float(g.height));
            quads_.push_back({dst, g.page, g});
        }
        x += float(g.xadvance);
        // The width follows the pen of the widest line, not the pictures, so a glyph reaching past
        // its xadvance can stick out of the content size.
        width = std::max(width, x);
        prev = c.cp;
    }
    setContentSize({width, height});
}

void LabelBMFont::draw(Renderer& r, const Affine& world) {
    Color4B tint(drawColor(), drawOpacity());
    if (!font_) {
        if (!fallback_) return;
        float w = float(fallback_->width()), h = float(fallback_->height());
        Vec2 q[4] = {world.apply({0, 0}), world.apply({w, 0}), world.apply({0, h}), world.apply({w, h})};
        r.drawTexture(*fallback_, PixelRect{0, 0, fallback_->width(), fallback_->height()}, q, tint);
        return;
    }
    for (const Quad& q : quads_) {
        Texture& page = *pages_.at(q.page);
        const Rect& d = q.dst;
        // Corners go lower left, lower right, upper left, upper right in y-up content space, while
        // the source rectangle counts y down in the page.
        Vec2 v[4] = {world.apply({d.minX(), d.minY()}), world.apply({d.maxX(), d.minY()}),
                     world.apply({d.minX(), d.maxY()}), world.apply({d.maxX(), d.maxY()})};
        r.drawTexture(page, PixelRect{q.glyph.x, q.glyph.y, q.glyph.width, q.glyph.height}, v, tint);
    }
}

std::string LabelBMFont::describe() const {
    return "text=" + quoteText(text_) + " fnt=" + fnt_ + (font_ ? "" : " fallback");
}

}  // namespace engine
