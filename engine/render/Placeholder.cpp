#include "engine/render/Placeholder.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRender.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
constexpr Size kBuiltInDefault{64, 64};
constexpr int kMaxSide = 4096;

struct Rule {
    std::string pattern;
    Placeholder::Look look;
};

struct Manifest {
    // True once a load has been tried, even if the file was missing or unreadable, so
    // ensureManifest does not go back to the disk for every picture.
    bool loaded = false;
    Size fallback = kBuiltInDefault;
    std::unordered_map<std::string, Size> sizes;
    // Kept in the manifest's order, because lookFor takes the first rule that matches: a narrow
    // pattern must stand before a wider one that also covers it.
    std::vector<Rule> rules;
    // Looks already worked out, by name: rules are walked once per picture.
    std::unordered_map<std::string, Placeholder::Look> looks;
};

Manifest& manifest() {
    static Manifest m;
    return m;
}

// Counts the manifests loaded, so what was worked out from an earlier one is known to be stale.
unsigned& manifestsLoaded() {
    static unsigned n = 0;
    return n;
}

// Writes out only when it returns true, so the caller's earlier value survives a bad entry. Each
// side must be above 0 and at most kMaxSide; a fraction such as 0.5 is accepted here and rounded
// later by frame.
bool readSize(const nlohmann::json& v, Size& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    float w = v[0].get<float>(), h = v[1].get<float>();
    if (!(w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide)) return false;
    out = Size(w, h);
    return true;
}

// "#RRGGBB" or "#RRGGBBAA".
bool readColor(const nlohmann::json& v, Color4B& out) {
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Alpha starts opaque for the seven-character form: "#FF8000" fills the first three parts with
    // 255, 128 and 0 and leaves the fourth at 255. The nine-character form overwrites it.
    uint8_t parts[4] = {0, 0, 0, 255};
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        // The digit test comes first because std::stoi throws on a character that is not hex; -1
        // marks such a character and refuses the whole colour.
        int hi = std::isxdigit(static_cast<unsigned char>(s[i])) ? std::stoi(s.substr(i, 1), nullptr, 16) : -1;
        int lo = std::isxdigit(static_cast<unsigned char>(s[i + 1])) ? std::stoi(s.substr(i + 1, 1), nullptr, 16) : -1;
        if (hi < 0 || lo < 0) return false;
        parts[k] = uint8_t(hi * 16 + lo);
    }
    out = Color4B(parts[0], parts[1], parts[2], parts[3]);
    return true;
}

const std::map<std::string, Placeholder::Kind>& kindNames() {
    using K = Placeholder::Kind;
    static const std::map<std::string, K> names{
        {"box", K::Box},   {"button", K::Button}, {"digits", K::Digits},         {"star", K::Star},
        {"bar", K::Bar},   {"outline", K::Outline}, {"mask", K::Mask},           {"decoration", K::Decoration},
        {"ground", K::Ground}, {"panel", K::Panel}};
    return names;
}

// One rule of the manifest's "kinds"; false (and the reason) when it is not one.
bool readRule(const nlohmann::json& v, Rule& out, std::string& why) {
    // contains has to come before the lookups: operator[] on a const json object requires that the
    // key exists.
    if (!v.is_object() || !v.contains("match") || !v["match"].is_string() || v["match"].get<std::string>().empty()) {
        why = "a rule needs a \"match\" pattern";
        return false;
    }
    out.pattern = v["match"].get<std::string>();
    // A kind that is missing, not a string or not in the table gives the same end iterator, so the
    // one check below refuses all three.
    auto kind = v.contains("kind") && v["kind"].is_string() ? kindNames().find(v["kind"].get<std::string>())
                                                             : kindNames().end();
    if (kind == kindNames().end()) {
        why = "unknown kind";
        return false;
    }
    Placeholder::Look& look = out.look;
    look.kind = kind->second;
    // An unknown key refuses the whole rule, so a misspelt field is reported instead of ignored.
    // By then out may be half filled, so it is usable only when the result is true.
    for (auto& [key, value] : v.items()) {
        if (key == "match" || key == "kind") continue;
        bool ok = true;
        // The comma expression assigns only after the type test has passed and then yields true,
        // so an empty caption is still accepted.
        if (key == "caption")
            ok = value.is_string() && (look.caption = value.get<std::string>(), true);
        else if (key == "chars")
            ok = value.is_string() && (look.chars = value.get<std::string>(), true);
        else if (key == "color")
            ok = readColor(value, look.color) && (look.hasColor = true);
        else if (key == "lit")
            ok = value.is_boolean() && (look.lit = value.get<bool>(), true);
        else if (key == "shape") {
            // Anything but a string becomes "", which is none of the three names. The last arm of
            // the choice below also takes bad names, but ok is false then and the rule is dropped.
            const std::string s = value.is_string() ? value.get<std::string>() : "";
            ok = s == "ring" || s == "arrow" || s == "arrowDown";
            look.shape = s == "ring" ? Placeholder::Shape::Ring
                         : s == "arrow" ? Placeholder::Shape::Arrow
                                        : Placeholder::Shape::ArrowDown;
        } else {
            why = "unknown field " + key;
            return false;
        }
        if (!ok) {
            why = "bad " + key;
            return false;
        }
    }
    return true;
}

void ensureManifest() {
    if (!manifest().loaded) Placeholder::loadManifest(TextureCache::instance().resolve("placeholders.json"));
}

std::string fileNameOf(const std::string& name) {
    auto slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Matches the whole of s, not a part of it; '*' stands for any run, even an empty one, and crosses
// slashes. For "a*c" on "abcbc" the c at index 2 pairs first, but text is left over, so the search
// returns to the star, lets it take more, and ends on the c at index 4.
bool globMatch(const char* p, const char* s) {
    // Iterative '*' with one back-track point: linear in practice for picture names.
    const char *star = nullptr, *resume = nullptr;
    while (*s) {
        if (*p == '*') {
            star = p++;
            resume = s;
        } else if (*p == '?' || *p == *s) {
            ++p;
            ++s;
        } else if (star) {
            p = star + 1;
            s = ++resume;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    return *p == 0;
}

using Shader = std::function<Color4B(float x, float y)>;

// x >= 0 rounded half up, as std::lround rounds it (exact: a float plus a half is exact in double).
inline uint32_t roundUp(float x) { return uint32_t(double(x) + 0.5); }

// One sample's colour as a pixel, as the average of one sample comes out.
inline uint32_t pixelOf(Color4B c) {
    // A clear colour gives 0, as it does in paint; without this return the lines below would
    // divide by zero.
    if (c.a == 0) return 0;
    const float ca = float(c.a);
    return roundUp(ca) << 24 | roundUp(float(c.r) * ca / ca) << 16 | roundUp(float(c.g) * ca / ca) << 8 |
           roundUp(float(c.b) * ca / ca);
}

// Paints the surface from a shader sampled 3 x 3 times a pixel: smooth edges.
TexturePtr paint(int w, int h, const Shader& shade) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    const int n = 3;
    for (int y = 0; y < h; ++y) {
        // Rows lie pitch bytes apart, which can be more than w * 4, so the step is made in bytes
        // before the cast to pixels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // Colours are summed weighted by alpha, so clear samples do not darken an edge. With 3
            // of 9 samples opaque white and the rest clear, a is 765: alpha comes to 765 / 9 = 85,
            // while red is 3 * 255 * 255 / 765 = 255.
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    Color4B c = shade(float(x) + (i + 0.5f) / float(n), float(y) + (j + 0.5f) / float(n));
                    float ca = float(c.a);
                    r += float(c.r) * ca;
                    g += float(c.g) * ca;
                    b += float(c.b) * ca;
                    a += ca;
                }
            uint32_t px = 0;
            if (a > 0) px = roundUp(a / float(n * n)) << 24 | roundUp(r / a) << 16 | roundUp(g / a) << 8 | roundUp(b / a);
            row[x] = px;
        }
    }
    SDL_UnlockSurface(s);
    return std::make_shared<Texture>(s, "placeholder");
}

// A flat kind: `inner` edged `border` wide with `edge`, or all `edge` where the box is no wider
// or taller than two edges. A pixel is edge as its centre falls; rows are filled whole, since a
// full-screen ground is most of the pixels a battle's stand-ins paint.
TexturePtr paintFlat(int w, int h, Color4B inner, Color4B edge, float border) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const uint32_t edgePixel = pixelOf(edge), innerPixel = pixelOf(inner);
    const float fw = float(w), fh = float(h);
    // Strictly wider and taller than two borders: at border 2 a box 4 wide is all edge, and one 5
    // wide keeps a single inner column.
    const bool framed = w > 2 * border && h > 2 * border;
    auto isEdge = [&](int i, float size) {
        // With border 2 and size 10, pixels 0 and 1 (centres 0.5 and 1.5) and 8 and 9 are edge.
        // With border 0 no centre qualifies, so the whole box takes the inner colour.
        const float at = float(i) + 0.5f;
        return !framed || at < border || at > size - border;
    };
    // Rows between the top and bottom edges are identical, so one is worked out here and copied.
    std::vector<uint32_t> middle(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) middle[size_t(x)] = isEdge(x, fw) ? edgePixel : innerPixel;
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        if (isEdge(y, fh))
            std::fill_n(row, w, edgePixel);
        else
            std::copy(middle.begin(), middle.end(), row);
    }
    SDL_UnlockSurface(s);
    return std::make_shared<Texture>(s, "placeholder");
}

// Measures to the segment, not to the endless line through it: t is the projection held between
// the two ends. From (5, 3) to the segment (0, 0)-(4, 0), t is 20 / 16 held to 1, so the distance
// is hypot(1, 3), about 3.16. len is the squared length; when both ends coincide it is 0 and t
// stays 0.
float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy;
    float t = len > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len, 0.f, 1.f) : 0;
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// A closed polygon filled with `fill` and edged `border` wide with `edge` (even-odd inside).
Shader polygon(std::vector<std::array<float, 2>> pts, Color4B fill, Color4B edge, float border) {
    return [pts = std::move(pts), fill, edge, border](float x, float y) {
        bool inside = false;
        float nearest = 1e9f;
        // j trails i by one and starts at the last point, which closes the outline without
        // repeating its first point.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const auto &a = pts[i], &b = pts[j];
            // Each side crossed to the right of the sample flips inside. The first test holds only
            // when the ends differ in y, so the division after it never has a zero divisor.
            if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0]) inside = !inside;
            nearest = std::min(nearest, segmentDistance(x, y, a[0], a[1], b[0], b[1]));
        }
        if (!inside) return Color4B(0, 0, 0, 0);
        // Points outside have already returned clear, so the border grows inwards only and never
        // widens the shape.
        return nearest < border ? edge : fill;
    };
}

// Turns a look into pixels of the given size. A rule's colour reaches only Panel, Bar, Ground,
// Button, Outline and a lit Star; the other kinds, and an unlit Star, keep their fixed colours
// whatever the manifest says.
TexturePtr paintLook(const Placeholder::Look& look, int w, int h) {
    using K = Placeholder::Kind;
    const float fw = float(w), fh = float(h);
    const Color4B clear(0, 0, 0, 0);
    auto colorOr = [&](Color4B fallback) { return look.hasColor ? look.color : fallback; };
    switch (look.kind) {
        case K::Box:
        case K::Panel:
        case K::Decoration: {
            // A panel lets what lies below show through; a decoration barely shows at all.
            const Color4B frame = look.kind == K::Decoration ? Color4B(255, 255, 255, 56)
                                  : look.kind == K::Panel    ? Color4B(200, 170, 120, 200)
                                                             : Placeholder::kFrameColor;
            const Color4B fill = look.kind == K::Decoration ? Color4B(255, 255, 255, 20)
                                 : look.kind == K::Panel    ? colorOr(Color4B(30, 30, 40, 110))
                                                            : Placeholder::kFillColor;
            return paintFlat(w, h, fill, frame, Placeholder::kBorder);
        }
        case K::Bar:
        case K::Ground:
        case K::Mask: {
            const Color4B flat = look.kind == K::Mask  ? Color4B(0, 0, 0, 255)
                                 : look.kind == K::Bar ? colorOr(Color4B(80, 200, 80, 255))
                                                       : colorOr(Color4B(58, 72, 58, 255));
            if (look.kind == K::Mask && look.shape == Placeholder::Shape::Ring) {
                // A veil with a round hole: what the tutorial points at stays clear.
                return paint(w, h, [=](float x, float y) {
                    // Scaled by the half sides, so the hole is an ellipse touching all four sides.
                    // In a 200 x 100 box the point (150, 50) gives 0.25 and is clear, while the
                    // corner (0, 0) gives 2 and stays veiled.
                    float dx = (x - fw / 2) / (fw / 2), dy = (y - fh / 2) / (fh / 2);
                    return dx * dx + dy * dy < 1 ? clear : flat;
                });
            }
            return paintFlat(w, h, flat, flat, 0);
        }
        case K::Digits:
            // Clear all over: the frame takes up its size but shows nothing of its own.
            return paintFlat(w, h, clear, clear, 0);
        case K::Button: {
            const Color4B fill = colorOr(Color4B(52, 100, 160, 255));
            const Color4B edge(std::min(255, fill.r + 110), std::min(255, fill.g + 110), std::min(255, fill.b + 110), 255);
            const float radius = std::min({fw, fh}) * 0.3f, b = 2;
            return paint(w, h, [=](float x, float y) {
                // Signed distance to a rounded box, negative inside. For 100 x 40 the radius is
                // 12; at (50, 1) qx is -38 and qy is 11, so d is 11 - 12 = -1, within the 2-wide
                // edge. At the centre d is -8 - 12 = -20, which is fill.
                float qx = std::abs(x - fw / 2) - (fw / 2 - radius), qy = std::abs(y - fh / 2) - (fh / 2 - radius);
                float d = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
                if (d > 0) return clear;
                return d > -b ? edge : fill;
            });
        }
        case K::Star: {
            const Color4B fill = look.lit ? colorOr(Color4B(255, 205, 40, 255)) : Color4B(60, 60, 66, 255);
            const Color4B edge = look.lit ? Color4B(150, 90, 0, 255) : Color4B(170, 170, 180, 255);
            // The centre sits a little low because a five-pointed star reaches less far down than
            // up. In a 100 x 100 box r is 50 and cy is 54: the top point lands at y = 4 and the
            // lower two at about 94.5, so the gaps nearly match.
            const float cx = fw / 2, cy = fh / 2 + std::min(fw, fh) * 0.04f, r = std::min(fw, fh) * 0.5f;
            std::vector<std::array<float, 2>> pts;
            for (int i = 0; i < 10; ++i) {
                // Ten corners 36 degrees apart, starting straight up since y grows downwards; odd
                // ones are pulled in to 0.45 of the radius and make the notches.
                const float k = i % 2 ? 0.45f * r : r, a = float(M_PI) * (-0.5f + 0.2f * float(i));
                pts.push_back({cx + k * std::cos(a), cy + k * std::sin(a)});
            }
            return paint(w, h, polygon(std::move(pts), fill, edge, std::max(1.5f, r * 0.1f)));
        }
        case K::Outline: {
            const Color4B ink = colorOr(Color4B(255, 225, 40, 255)), dark(90, 50, 0, 255);
            const float t = std::max(3.f, std::min(fw, fh) * 0.07f);
            // An Outline rule without a shape gets the ring as well.
            if (look.shape == Placeholder::Shape::Ring || look.shape == Placeholder::Shape::None) {
                return paint(w, h, [=](float x, float y) {
                    // d is the distance in a unit circle scaled by the shorter half side, so the
                    // ring follows the box and is thicker along the longer side. For 100 x 50, t
                    // is 3.5 and the band runs from 21.5 to 25: 3.5 thick at top and bottom, but 7
                    // at the left and right.
                    float rx = fw / 2, ry = fh / 2, d = std::hypot((x - rx) / rx, (y - ry) / ry) * std::min(rx, ry);
                    float from = std::min(rx, ry) - t;
                    if (d > std::min(rx, ry) || d < from) return clear;
                    return d < from + 1 || d > std::min(rx, ry) - 1 ? dark : ink;
                });
            }
            // An arrow whose tip is the box's top-left corner (bottom-left for the downward one),
            // drawn hollow so the control it points at shows through.
            const bool down = look.shape == Placeholder::Shape::ArrowDown;
            // Corners are given as fractions of the box. Flipping v turns the same arrow
            // downwards: the tip (0, 0) becomes (0, fh).
            auto at = [&](float u, float v) { return std::array<float, 2>{u * fw, (down ? 1 - v : v) * fh}; };
            std::vector<std::array<float, 2>> pts{at(0, 0),       at(0.62f, 0.12f), at(0.42f, 0.3f), at(1, 0.86f),
                                                  at(0.86f, 1),   at(0.3f, 0.42f),  at(0.12f, 0.62f)};
            const float line = std::max(2.5f, std::min(fw, fh) * 0.045f);
            // This call copies pts and the next one moves them away, so the order of the two must
            // stay.
            Shader shape = polygon(pts, clear, ink, line);
            Shader rim = polygon(std::move(pts), clear, dark, line + 1.5f);
            return paint(w, h, [=](float x, float y) {
                Color4B c = shape(x, y);
                return c.a ? c : rim(x, y);
            });
        }
    }
    return nullptr;
}

// Returns the map's own slot, created null on first request, for the caller to fill; std::map
// keeps the reference valid as others are added. A slot left null by a failed paint is tried again
// at the next request.
TexturePtr& textureFor(const Placeholder::Look& look, int w, int h) {
    // Shared by look and size; they only exist while art is missing. Never destroyed, like the
    // texture cache.
    using Key = std::tuple<int, int, uint32_t, bool, int, int, int>;
    static auto* painted = new std::map<Key, TexturePtr>();
    // A look without a colour goes in as 0; hasColor is part of the key too, so it stays apart
    // from an explicit "#00000000".
    const Color4B c = look.hasColor ? look.color : Color4B(0, 0, 0, 0);
    const uint32_t rgba = (uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | c.a;
    return (*painted)[{int(look.kind), int(look.shape), rgba, look.lit, look.hasColor, w, h}];
}
}  // namespace

bool Placeholder::loadManifest(const std::string& path) {
    Manifest& m = manifest();
    // The old sizes, rules and remembered looks go before the new file is read, so a failed load
    // leaves just the built-in default size and no rules.
    m = Manifest{};
    m.loaded = true;
    ++manifestsLoaded();
    const std::optional<std::string> text = readFile(path);
    if (!text) {
        logOnce("placeholder-manifest:" + path, "placeholder manifest missing: " + path);
        return false;
    }
    // The last argument turns parse exceptions off: broken text comes back as a discarded value,
    // tested below.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        log("placeholder manifest unreadable: " + path);
        return false;
    }
    if (j.contains("default") && !readSize(j["default"], m.fallback)) log("placeholder manifest: bad default size");
    if (j.contains("sizes") && j["sizes"].is_object())
        for (auto& [key, value] : j["sizes"].items()) {
            Size sz;
            if (readSize(value, sz))
                m.sizes[key] = sz;
            else
                log("placeholder manifest: bad size for " + key);
        }
    if (j.contains("kinds") && j["kinds"].is_array()) {
        for (size_t i = 0; i < j["kinds"].size(); ++i) {
            // A fresh Rule for each entry, so fields from a refused one cannot carry over into the
            // next.
            Rule rule;
            std::string why;
            if (readRule(j["kinds"][i], rule, why))
                m.rules.push_back(std::move(rule));
            else
                log("placeholder manifest: kinds[" + std::to_string(i) + "]: " + why);
        }
    }
    // True says that the file was a JSON object; single bad entries have been logged and left out,
    // and the rest still count.
    return true;
}

Placeholder::Look Placeholder::lookFor(const std::string& name) {
    ensureManifest();
    Manifest& m = manifest();
    if (auto it = m.looks.find(name); it != m.looks.end()) return it->second;
    Look look;
    const std::string file = fileNameOf(name);
    // Each rule is tried on the full name and then on the bare file name before the next rule gets
    // a turn, so manifest order outranks how exact a match is.
    for (const Rule& rule : m.rules)
        if (globMatch(rule.pattern.c_str(), name.c_str()) || globMatch(rule.pattern.c_str(), file.c_str())) {
            look = rule.look;
            break;
        }
    // A name that no rule matches is stored with the default Look, so it does not walk the rules
    // again either.
    return m.looks[name] = look;
}

// A known size wins when both sides are at least 1. Otherwise "ui/ok.png" is looked up whole, then
// as "ok.png", and last comes the manifest's default, so an entry with a folder overrides one for
// the bare file name.
Size Placeholder::sizeFor(const std::string& name, Size known) {
    if (known.width >= 1 && known.height >= 1) return known;
    ensureManifest();
    const Manifest& m = manifest();
    if (auto it = m.sizes.find(name); it != m.sizes.end()) return it->second;
    if (auto it = m.sizes.find(fileNameOf(name)); it != m.sizes.end()) return it->second;
    return m.fallback;
}

SpriteFramePtr Placeholder::frame(const std::string& name, Size known) {
    Size size = sizeFor(name, known);
    // A texture needs whole sides of at least 1: 0.4 rounds to 0 and is raised to 1, and a known
    // size above kMaxSide is cut down to it.
    int w = std::clamp(int(std::lround(size.width)), 1, kMaxSide);
    int h = std::clamp(int(std::lround(size.height)), 1, kMaxSide);
    const Look look = lookFor(name);
    TexturePtr& tex = textureFor(look, w, h);
    if (!tex) tex = paintLook(look, w, h);
    auto f = SpriteFrame::create(tex, Rect(0, 0, float(w), float(h)), name);
    // Keeps the size before rounding: a width of 33.4 is painted 33 wide but still reported as
    // 33.4.
    f->originalSize = size;
    f->placeholder = true;
    return f;
}

void Placeholder::drawName(Renderer& r, const Affine& world, Size box, const std::string& name, uint8_t opacity,
                           NameCache& cache) {
    if (opacity == 0 || name.empty()) return;
    // The text is placed in this upright hull and never turned or scaled with world, so it stays
    // level and readable on a rotated box.
    Rect hull = world.hull(Rect(0, 0, box.width, box.height));
    Rect inner(hull.minX() + kBorder, hull.minY() + kBorder, hull.size.width - 2 * kBorder,
               hull.size.height - 2 * kBorder);
    if (inner.size.width < 1 || inner.size.height < 1) return;
    // Leaves a little room at the sides, with a floor that keeps the wrap width positive: an inner
    // width of 60 gives 56, and 10 gives 8.
    int width = std::max(8, int(inner.size.width) - 4);
    ensureManifest();
    // The look, the caption's size and its picture are worked out again only when the name, the
    // box or the manifest changes: every placeholder asks each frame.
    if (name != cache.name || width != cache.wrap || inner.size.height != cache.boxHeight ||
        cache.manifest != manifestsLoaded()) {
        // A Box writes its bare file name, "hero.png" for "ui/hero.png"; kinds other than Box and
        // Button write nothing.
        const Look look = lookFor(name);
        const bool button = look.kind == Kind::Button;
        // A button says only its caption: one without a caption carries a title of its own.
        const std::string text = look.kind != Kind::Box && !button ? std::string() : button ? look.caption : fileNameOf(name);
        // A caption is read like a button's title: as large as the box allows, within reason.
        float size = kNameSize;
        if (button && !text.empty()) {
            // One line that fits the box's width: a caption that wraps reads as two words.
            size = std::clamp(inner.size.height * 0.5f, kNameSize, 28.f);
            TextStyle probe;
            probe.size = size;
            // Measured at the first size, then scaled by room over width: at size 20, a caption
            // 150 wide with room for 100 drops to about 13.3. Below 9 it shrinks no further and
            // may wrap after all.
            const float wide = measureText(text, probe).width, room = float(width) - 2;
            if (wide > room && wide > 0) size = std::max(9.f, size * room / wide);
        }
        // A new box height alone gets this far but keeps the old picture when the size comes out
        // the same, as it does for a Box, whose name has a fixed size.
        if (!text.empty() && (!cache.text || width != cache.wrap || name != cache.name || size != cache.size)) {
            TextStyle style;
            style.size = size;
            style.color = kNameColor;
            style.wrapWidth = float(width);
            style.align = 1;
            if (button) {
                style.color = Color4B(255, 255, 255, 255);
                style.outline = 1;
                style.outlineColor = Color4B(20, 30, 50, 255);
            }
            cache.text = renderText(text, style);
        }
        // Kept apart from the picture because an older one may still be in the cache when the
        // present look has nothing to say.
        cache.says = !text.empty();
        // The key is stored even when there is no text or renderText gave no picture, so neither
        // case is worked out again every frame.
        cache.wrap = width;
        cache.name = name;
        cache.size = size;
        cache.boxHeight = inner.size.height;
        cache.manifest = manifestsLoaded();
    }
    if (!cache.says || !cache.text) return;
    const TexturePtr& tex = cache.text;
    // Whole points, so the name stays sharp wherever the box lands.
    float tw = float(tex->width()), th = float(tex->height());
    float x = std::round(hull.midX() - tw / 2), y = std::round(hull.midY() - th / 2);
    // Corners go top-left, top-right, bottom-left, bottom-right, at the picture's own size, so it
    // is not stretched.
    Vec2 q[4] = {{x, y}, {x + tw, y}, {x, y + th}, {x + tw, y + th}};
    // Wrapping limits the width but not the height, so a long name can be taller than the box; the
    // clip cuts it off inside the border. popClip must follow, or later drawing would stay
    // clipped.
    r.pushClip(inner);
    r.drawTexture(*tex, PixelRect{0, 0, tex->width(), tex->height()}, q, Color4B(255, 255, 255, opacity));
    r.popClip();
}

}  // namespace engine
