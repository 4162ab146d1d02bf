/*
 * Turns JSON descriptions of screens into widget trees. A name is resolved to a path, the parsed
 * document comes from a cache keyed by that path, and build walks it recursively with one Reader
 * per widget object, while a row of kWidgetTypes supplies creation, own fields and the placing of
 * children. One error string is passed by reference through the walk; the first error fills it and
 * the whole tree is given up. The cache, the parse counter and the three hooks are function-local
 * statics shared by all calls, so a hook affects only loads made after it is set. The functions at
 * the end search a finished tree by name, path or tag.
 */
#include "engine/ui/LayoutLoader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"

namespace engine::ui {

using nlohmann::json;

namespace {

// Built on first use, so it can be set even from another file's static initialiser. While it is
// empty, findParsed looks for the patched and shipped copies itself.
LayoutLoader::Resolver& customResolver() {
    static LayoutLoader::Resolver r;
    return r;
}

// While this is empty a textKey is still read and checked, but the widget keeps its plain text.
LayoutLoader::TextHook& textHook() {
    static LayoutLoader::TextHook h;
    return h;
}

// While this is empty a pin word is still checked, but the position stays as the file gave it.
LayoutLoader::PinHook& pinHook() {
    static LayoutLoader::PinHook h;
    return h;
}

// "login/a.json" and "layout/login/a.json" name the same file, res/layout/login/a.json.
std::string layoutResource(const std::string& name) {
    // rfind limited to position 0 can match only at the start, which makes it a prefix test.
    // "res/layout/login/a.json" loses "res/" here and "layout/" below, then gets "layout/" back,
    // so all spellings end as "layout/login/a.json".
    std::string n = name.rfind("res/", 0) == 0 ? name.substr(4) : name;
    if (n.rfind("layout/", 0) == 0) n = n.substr(7);
    return "layout/" + n;
}

// A parsed file, kept while the file on disk keeps its time and size.
struct Parsed {
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    // Shared and const, so a template or a running build keeps the document alive after the cache
    // entry is replaced or cleared.
    std::shared_ptr<const json> doc;  // null: the text did not parse
    std::string error;
};

// The key is the resolved path, not the layout name: the patched and the shipped copy of one
// layout have separate entries. Text that failed to parse is kept as well, with its error.
std::unordered_map<std::string, Parsed>& parsedFiles() {
    static std::unordered_map<std::string, Parsed> m;
    return m;
}

// Counts parses made by parsedPath, failed ones included. Text given to loadString is not counted.
size_t& parses() {
    static size_t n = 0;
    return n;
}

// Where a widget sits in its file ("root.children[2](\"ok\")"), spelled out only for an error:
// a row built many times must not build the names of its places each time.
struct Place {
    // Points at a Place on the stack of the enclosing build call, so a Place must not be kept
    // after that call returns. Null marks the root.
    const Place* parent = nullptr;
    size_t index = 0;
    const json* node = nullptr;
};

// Names the parent first, so the path reads from the outside in: index 2 inside index 0 gives
// "root.children[0].children[2]". The root returns before node is touched, which is null there.
std::string placeName(const Place& p) {
    if (!p.parent) return "root";
    std::string at = placeName(*p.parent) + ".children[" + std::to_string(p.index) + "]";
    // The entry may be something other than an object, such as a bare 5 in a children list, and
    // build asks for its place in order to refuse it.
    if (p.node->is_object())
        if (auto it = p.node->find("name"); it != p.node->end() && it->is_string())
            at += "(\"" + it->get<std::string>() + "\")";
    return at;
}

// Reads one widget's fields; every field found is remembered so that unknown ones are reported.
class Reader {
public:
    // `j` is an object.
    Reader(const json& j, const Place& where, std::string& err) : where_(where), err_(err) {
        // An object with more than 32 fields uses the heap instead. The vector gets its full size
        // here and does not grow later, so fields_ stays valid.
        if (j.size() > kInline) spill_.resize(j.size());
        fields_ = spill_.empty() ? inline_.data() : spill_.data();
        // Keys and values are held by address: the JSON object must outlive the Reader and stay
        // unchanged.
        for (auto it = j.begin(); it != j.end(); ++it) fields_[count_++] = {&it.key(), &*it, false};
    }

    // fields_ may point into this object's own inline_, so a copied Reader would look into the
    // other one's storage.
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Asking counts as knowing: the field is marked even if its value is never read, so
    // has("children") alone keeps that name from being reported.
    bool has(const char* key) { return find(key) != nullptr; }
    // The first error wins and later ones are dropped. The constant false lets a getter report and
    // give up in one statement.
    bool fail(const char* key, const std::string& what) {
        if (err_.empty()) err_ = placeName(where_) + "." + key + ": " + what;
        return false;
    }
    // The string is shared with the rest of the tree, so this speaks for the walk so far, not just
    // for this widget.
    bool ok() const { return err_.empty(); }

    // False means either absent or wrong, and out is untouched in both cases. A caller that must
    // tell them apart looks at ok(). The other single-value getters keep the same contract.
    bool num(const char* key, float& out) {
        const json* found = find(key);
        if (!found) return false;
        const json& v = *found;
        if (!v.is_number() || !std::isfinite(v.get<double>())) return fail(key, "expected a number");
        out = v.get<float>();
        return true;
    }
    // A value written as 2.0 is refused, since the JSON library holds it as floating point. With
    // limits 0 and 255, a value of 300 fails with "out of range 0..255" before any narrowing.
    bool integer(const char* key, int& out, long lo = INT32_MIN, long hi = INT32_MAX) {
        const json* found = find(key);
        if (!found) return false;
        const json& v = *found;
        if (!v.is_number_integer()) return fail(key, "expected a whole number");
        long x = v.get<long>();
        if (x < lo || x > hi) return fail(key, "out of range " + std::to_string(lo) + ".." + std::to_string(hi));
        out = int(x);
        return true;
    }
    bool boolean(const char* key, bool& out) {
        const json* found = find(key);
        if (!found) return false;
        const json& v = *found;
        if (!v.is_boolean()) return fail(key, "expected true or false");
        out = v.get<bool>();
        return true;
    }
    bool str(const char* key, std::string& out) {
        const json* found = find(key);
        if (!found) return false;
        const json& v = *found;
        if (!v.is_string()) return fail(key, "expected a string");
        out = v.get<std::string>();
        return true;
    }
    // The count must match exactly. On failure out may be partly written: [1, "x"] stores 1 before
    // the second entry is refused. That is why the callers below read into a local array and copy
    // it only on success.
    bool numbers(const char* key, float* out, size_t n) {
        const json* found = find(key);
        if (!found) return false;
        const json& v = *found;
        if (!v.is_array() || v.size() != n) return fail(key, "expected " + std::to_string(n) + " numbers");
        for (size_t i = 0; i < n; ++i) {
            if (!v[i].is_number() || !std::isfinite(v[i].get<double>()))
                return fail(key, "expected " + std::to_string(n) + " numbers");
            out[i] = v[i].get<float>();
        }
        return true;
    }
    bool vec2(const char* key, Vec2& out) {
        float f[2];
        if (!numbers(key, f, 2)) return false;
        out = {f[0], f[1]};
        return true;
    }
    bool size(const char* key, Size& out) {
        float f[2];
        if (!numbers(key, f, 2)) return false;
        // Zero is accepted on either axis; only negative lengths are refused.
        if (f[0] < 0 || f[1] < 0) return fail(key, "a size cannot be negative");
        out = {f[0], f[1]};
        return true;
    }
    bool rect(const char* key, Rect& out) {
        float f[4];
        if (!numbers(key, f, 4)) return false;
        out = Rect(f[0], f[1], f[2], f[3]);
        return true;
    }
    bool color(const char* key, Color3B& out) {
        const json* found = find(key);
        if (!found) return false;
        const json& v = *found;
        if (v.is_string()) {
            std::string s = v.get<std::string>();
            // The length and digit checks come before strtoul, which by itself would accept signs
            // and leading spaces and stop quietly at a bad character.
            if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
                return fail(key, "expected \"#RRGGBB\"");
            // For "#FF8000" x is 0xFF8000: shifted by 16 it gives 255, shifted by 8 and cut to a
            // byte it gives 128, and the low byte gives 0.
            unsigned long x = std::strtoul(s.c_str() + 1, nullptr, 16);
            out = Color3B(uint8_t(x >> 16), uint8_t(x >> 8), uint8_t(x));
            return true;
        }
        if (v.is_array() && v.size() == 3) {
            int c[3];
            for (int i = 0; i < 3; ++i) {
                // Checked before narrowing, so 256 is an error instead of wrapping round to 0.
                if (!v[i].is_number_integer() || v[i].get<long>() < 0 || v[i].get<long>() > 255)
                    return fail(key, "expected [r, g, b] of 0..255");
                c[i] = v[i].get<int>();
            }
            out = Color3B(uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]));
            return true;
        }
        return fail(key, "expected \"#RRGGBB\" or [r, g, b]");
    }
    // A picture: "file.png" (a file), {"file": "..."} or {"frame": "..."} (a sheet frame).
    bool picture(const char* key, std::string& name, TextureResType& type) {
        const json* found = find(key);
        if (!found) return false;
        const json& v = *found;
        if (v.is_string()) {
            name = v.get<std::string>();
            type = TextureResType::Local;
            return true;
        }
        // Exactly one member is allowed. checkUnknown sees only the widget's own fields, so an
        // extra member in here, or file and frame together, has to be refused at this point.
        if (v.is_object() && v.size() == 1) {
            if (v.contains("file") && v["file"].is_string()) {
                name = v["file"].get<std::string>();
                type = TextureResType::Local;
                return true;
            }
            if (v.contains("frame") && v["frame"].is_string()) {
                name = v["frame"].get<std::string>();
                type = TextureResType::Plist;
                return true;
            }
        }
        return fail(key, "expected \"file\", {\"file\": \"...\"} or {\"frame\": \"...\"}");
    }
    template <typename E>
    bool choice(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> options) {
        // Reading through str gives a non-string value its own message; the list of options is for
        // a string that matches none. The comparison is case-sensitive, so "Left" does not match
        // "left".
        std::string s;
        if (!str(key, s)) return false;
        for (auto& [n, e] : options)
            if (s == n) {
                out = e;
                return true;
            }
        // Built only on failure. For the align field it reads "left, center, right".
        std::string names;
        for (auto& option : options) names += names.empty() ? option.first : std::string(", ") + option.first;
        return fail(key, "expected one of " + names);
    }
    // Call this last: a field becomes known only by being asked for, so an earlier call would
    // report valid fields that nobody had read yet. It reports one unknown name, the first in the
    // object's order.
    void checkUnknown() {
        if (!ok()) return;
        for (size_t i = 0; i < count_; ++i)
            if (!fields_[i].known) {
                fail(fields_[i].key->c_str(), "unknown field");
                return;
            }
    }

private:
    // The field's value, remembered as known; null when the widget has no such field. A widget
    // has a handful of fields and is asked for a few dozen: a scan of its own beats the object's
    // tree, whose every step compares whole names.
    const json* find(const char* key) {
        const size_t length = std::char_traits<char>::length(key);
        for (size_t i = 0; i < count_; ++i) {
            Field& f = fields_[i];
            // Lengths are compared first, so memcmp stays within both names and a key that merely
            // begins with the other does not match.
            if (f.key->size() == length && std::memcmp(f.key->data(), key, length) == 0) {
                // Marked before the value is checked, so a field of the wrong type is reported for
                // its type and not as unknown.
                f.known = true;
                return f.value;
            }
        }
        return nullptr;
    }

    struct Field {
        const std::string* key;
        const json* value;
        bool known;
    };
    // In the object's order, the order unknown fields are reported in; inline for most widgets.
    static constexpr size_t kInline = 32;
    // Entries from count_ onwards are left unset, so loops must stop at count_.
    std::array<Field, kInline> inline_;
    std::vector<Field> spill_;
    Field* fields_ = nullptr;
    size_t count_ = 0;
    const Place& where_;
    std::string& err_;
};

void readLayout(Reader& r, Layout& l) {
    Color3B c;
    // Giving a colour is what turns the fill on; there is no separate field for it. With
    // backgroundOpacity alone the opacity is stored but the type stays None.
    if (r.color("backgroundColor", c)) {
        l.setBackGroundColorType(Layout::BackGroundColorType::Solid);
        l.setBackGroundColor(c);
    }
    int o;
    if (r.integer("backgroundOpacity", o, 0, 255)) l.setBackGroundColorOpacity(uint8_t(o));
    bool b;
    Rect insets;
    if (r.boolean("backgroundScale9", b)) l.setBackGroundImageScale9Enabled(b);
    if (r.rect("capInsets", insets)) l.setBackGroundImageCapInsets(insets);
    std::string pic;
    TextureResType type;
    if (r.picture("backgroundImage", pic, type)) l.setBackGroundImage(pic, type);
    if (r.boolean("clipping", b)) l.setClippingEnabled(b);
}

// Shared by scroll and list views. A page view reads only "bounce", so "inertia" there is an
// unknown field.
void readScrollFlags(Reader& r, ScrollView& s) {
    bool b;
    if (r.boolean("bounce", b)) s.setBounceEnabled(b);
    if (r.boolean("inertia", b)) s.setInertiaScrollEnabled(b);
}

// The text of a textKey, when the app has set its text table; nullopt otherwise.
std::optional<std::string> keyedText(Reader& r) {
    std::string key;
    // The field is read before the hook is tested. In the other order, an app without a text table
    // would never ask for textKey and the layout would fail with an unknown field.
    if (!r.str("textKey", key) || !textHook()) return std::nullopt;
    return textHook()(key);
}

void readText(Reader& r, Text& t) {
    std::string s;
    float f;
    Color3B c;
    Size area;
    if (r.str("font", s)) t.setFontName(s);
    if (r.num("fontSize", f)) {
        // This only records the error and reading goes on; build checks r.ok() after the row's
        // function returns and gives the widget up.
        if (f <= 0) r.fail("fontSize", "must be above 0");
        else t.setFontSize(f);
    }
    // The file's colour has no alpha, so text is made opaque here; transparency comes from the
    // common "opacity" field.
    if (r.color("textColor", c)) t.setTextColor(Color4B(c, 255));
    TextHAlignment h{};
    if (r.choice("align", h, {{"left", TextHAlignment::Left}, {"center", TextHAlignment::Center},
                              {"right", TextHAlignment::Right}}))
        t.setTextHorizontalAlignment(h);
    TextVAlignment v{};
    if (r.choice("valign", v, {{"top", TextVAlignment::Top}, {"center", TextVAlignment::Center},
                               {"bottom", TextVAlignment::Bottom}}))
        t.setTextVerticalAlignment(v);
    // For a Text the common "size" has already set the same area in build, so areaSize wins when a
    // file gives both.
    if (r.size("areaSize", area)) t.setTextAreaSize(area);
    if (r.str("text", s)) t.setString(s);
    // Comes after the plain text so that the keyed text replaces it. With no text table set, the
    // plain text stays as the fallback.
    if (auto keyed = keyedText(r)) t.setString(*keyed);
}

// Buttons, images and bars stretch their picture the same way.
template <class T>
void readNineSlice(Reader& r, T& w) {
    bool b;
    Rect insets;
    if (r.boolean("scale9", b)) w.setScale9Enabled(b);
    if (r.rect("capInsets", insets)) w.setCapInsets(insets);
}

void readButton(Reader& r, Button& btn) {
    std::string s, pic;
    // Left unset on purpose: picture fills it whenever it returns true, and it is used only then.
    TextureResType type;
    float f;
    bool b;
    Color3B c;
    readNineSlice(r, btn);
    if (r.picture("normal", pic, type)) btn.loadTextureNormal(pic, type);
    if (r.picture("pressed", pic, type)) btn.loadTexturePressed(pic, type);
    if (r.picture("disabled", pic, type)) btn.loadTextureDisabled(pic, type);
    if (r.str("title", s)) btn.setTitleText(s);
    // As with Text, a keyed title replaces the plain one read just before.
    if (auto keyed = keyedText(r)) btn.setTitleText(*keyed);
    if (r.str("titleFont", s)) btn.setTitleFontName(s);
    if (r.num("titleFontSize", f)) btn.setTitleFontSize(f);
    if (r.color("titleColor", c)) btn.setTitleColor(c);
    if (r.boolean("pressedAction", b)) btn.setPressedActionEnabled(b);
    if (r.num("zoomScale", f)) btn.setZoomScale(f);
}

void readCheckBox(Reader& r, CheckBox& cb) {
    std::string back, cross, pic;
    // The background's type needs a starting value because loadTextures is called even when the
    // file names no background.
    TextureResType bt = TextureResType::Local, ct = TextureResType::Local, type;
    bool b;
    r.picture("background", back, bt);
    r.picture("cross", cross, ct);
    cb.loadTextures(back, {}, bt);
    if (!cross.empty()) cb.loadTextures(back, cross, ct);
    if (r.picture("backgroundDisabled", pic, type)) cb.loadTextureBackGroundDisabled(pic, type);
    if (r.boolean("selected", b)) cb.setSelected(b);
}

void readImageView(Reader& r, ImageView& iv) {
    std::string pic;
    TextureResType type;
    readNineSlice(r, iv);
    if (r.picture("image", pic, type)) iv.loadTexture(pic, type);
}

// Serves both the EditBox and the TextField rows. There is no textKey here, so that field on an
// edit box is reported as unknown.
void readEditBox(Reader& r, EditBox& eb) {
    std::string s, pic;
    TextureResType type;
    float f;
    int n;
    bool b;
    Color3B c;
    if (r.str("font", s)) eb.setFontName(s);
    if (r.num("fontSize", f)) eb.setFontSize(f);
    if (r.color("textColor", c)) eb.setFontColor(c);
    if (r.str("placeholder", s)) eb.setPlaceHolder(s);
    if (r.color("placeholderColor", c)) eb.setPlaceholderFontColor(c);
    if (r.integer("maxLength", n, 0)) {
        // The row passes a TextField as its base class, so the cast finds out which one this is. A
        // TextField has a separate switch for the limit: 0 turns it off, 12 turns it on with
        // length 12.
        if (auto* tf = dynamic_cast<TextField*>(&eb)) {
            tf->setMaxLengthEnabled(n > 0);
            tf->setMaxLength(n);
        } else {
            eb.setMaxLength(n);
        }
    }
    // An explicit false sets Normal, while a missing field leaves the flag the widget was created
    // with.
    if (r.boolean("password", b)) eb.setInputFlag(b ? EditBox::InputFlag::Password : EditBox::InputFlag::Normal);
    EditBox::KeyboardReturnType k{};
    if (r.choice("returnKey", k, {{"default", EditBox::KeyboardReturnType::Default},
                                  {"done", EditBox::KeyboardReturnType::Done},
                                  {"send", EditBox::KeyboardReturnType::Send},
                                  {"search", EditBox::KeyboardReturnType::Search},
                                  {"go", EditBox::KeyboardReturnType::Go},
                                  {"next", EditBox::KeyboardReturnType::Next}}))
        eb.setReturnType(k);
    if (r.picture("background", pic, type)) eb.setBackground(pic, type);
    // Set after the length limit and the input flag, so both are in place when the text arrives.
    if (r.str("text", s)) eb.setText(s);
}

void readBMFont(Reader& r, TextBMFont& bm) {
    std::string s;
    if (r.str("fntFile", s)) bm.setFntFile(s);
    if (r.str("text", s)) bm.setString(s);
    if (auto keyed = keyedText(r)) bm.setString(*keyed);
}

// The atlas takes its properties in one call, so they are gathered first and handed over only when
// nothing has failed.
void readAtlas(Reader& r, TextAtlas& at) {
    std::string text, map, start = "0";
    Size item;
    r.str("text", text);
    r.str("charMap", map);
    r.size("itemSize", item);
    // size() counts bytes, so a character that takes several bytes in UTF-8 is refused along with
    // an empty string.
    if (r.str("startChar", start) && start.size() != 1) r.fail("startChar", "expected one character");
    // The cast drops fractions: an item width of 12.5 becomes 12.
    if (r.ok()) at.setProperty(text, map, int(item.width), int(item.height), start.empty() ? '0' : start[0]);
}

void readLoadingBar(Reader& r, LoadingBar& bar) {
    std::string pic;
    TextureResType type;
    float f;
    readNineSlice(r, bar);
    if (r.picture("image", pic, type)) bar.loadTexture(pic, type);
    LoadingBar::Direction d{};
    if (r.choice("direction", d, {{"left", LoadingBar::Direction::Left}, {"right", LoadingBar::Direction::Right}}))
        bar.setDirection(d);
    // May be a fraction, unlike the slider's percent, which has to be a whole number.
    if (r.num("percent", f)) bar.setPercent(f);
}

void readSlider(Reader& r, Slider& sl) {
    std::string pic, ball, pressed, disabled;
    TextureResType type, bt = TextureResType::Local;
    int n;
    if (r.picture("bar", pic, type)) sl.loadBarTexture(pic, type);
    if (r.picture("progress", pic, type)) sl.loadProgressBarTexture(pic, type);
    r.picture("ball", ball, bt);
    r.picture("ballPressed", pressed, type);
    r.picture("ballDisabled", disabled, type);
    // Called even when the file names no ball picture; the missing ones go in as empty names, and
    // bt starts as Local for that case.
    sl.loadSlidBallTextures(ball, pressed, disabled, bt);
    // The maximum goes first: with maxPercent 200 and percent 150, the slider already has its new
    // maximum when 150 is set. A maximum below 1 is refused.
    if (r.integer("maxPercent", n, 1)) sl.setMaxPercent(n);
    if (r.integer("percent", n, 0)) sl.setPercent(n);
}

void readScrollView(Reader& r, ScrollView& sv) {
    // The view is a Layout too, so the panel fields work here, and setClippingEnabled reaches an
    // override if the view has one.
    readLayout(r, sv);
    ScrollView::Direction d;
    if (r.choice("direction", d, {{"vertical", ScrollView::Direction::Vertical},
                                  {"horizontal", ScrollView::Direction::Horizontal},
                                  {"both", ScrollView::Direction::Both}}))
        sv.setDirection(d);
    readScrollFlags(r, sv);
    Size sz;
    if (r.size("innerSize", sz)) sv.setInnerContainerSize(sz);
}

// Narrower than a scroll view: "both" is not a valid direction, and innerSize is reported as
// unknown.
void readListView(Reader& r, ListView& lv) {
    readLayout(r, lv);
    ScrollView::Direction d;
    if (r.choice("direction", d, {{"vertical", ScrollView::Direction::Vertical},
                                  {"horizontal", ScrollView::Direction::Horizontal}}))
        lv.setDirection(d);
    readScrollFlags(r, lv);
    float f;
    if (r.num("itemsMargin", f)) lv.setItemsMargin(f);
    ListView::Gravity g{};
    if (r.choice("gravity", g, {{"left", ListView::Gravity::Left},
                                {"right", ListView::Gravity::Right},
                                {"centerHorizontal", ListView::Gravity::CenterHorizontal},
                                {"top", ListView::Gravity::Top},
                                {"bottom", ListView::Gravity::Bottom},
                                {"centerVertical", ListView::Gravity::CenterVertical}}))
        lv.setGravity(g);
}

// Reads neither direction nor inertia, so a file that sets them on a page view is refused.
void readPageView(Reader& r, PageView& pv) {
    readLayout(r, pv);
    bool b;
    if (r.boolean("bounce", b)) pv.setBounceEnabled(b);
}

void addToScrollView(ScrollView& sv, const WidgetPtr& child) { sv.addChild(child, child->getLocalZOrder()); }
// Items are appended in file order, and the child's z is not passed along.
void addItem(ListView& lv, const WidgetPtr& child) { lv.pushBackCustomItem(child); }
void addPage(PageView& pv, const WidgetPtr& child) { pv.addPage(child); }

// One row per widget type: how it is made, which fields of its own it reads, and where its
// children go. The row's function sees the exact class it made, so no row depends on the
// order of the others.
struct WidgetType {
    const char* type;
    WidgetPtr (*make)();
    void (*read)(Reader&, Widget&);
    void (*adopt)(Widget&, const WidgetPtr& child);
};

template <class T>
WidgetPtr make() {
    return T::create();
}
// Turns a typed reader into the plain function pointer a row holds; F is a template argument, so
// nothing has to be stored. The cast is unchecked: T must be the class the row makes or a base of
// it, as EditBox is for TextField.
template <class T, void (*F)(Reader&, T&)>
void read(Reader& r, Widget& w) {
    F(r, static_cast<T&>(w));
}
template <class T, void (*F)(T&, const WidgetPtr&)>
void adopt(Widget& w, const WidgetPtr& child) {
    F(static_cast<T&>(w), child);
}
// For the plain Widget: anything beyond the common fields and children is left unasked and so ends
// as an unknown field.
void noFields(Reader&, Widget&) {}
// The child has read its own "z" by now; passing it on keeps that order in the parent.
void addChildNode(Widget& w, const WidgetPtr& child) { w.addChild(child, child->getLocalZOrder()); }

// A new widget type needs one row here. "Panel" is a second name for Layout. In a row, make and
// read must agree on the class, because the wrappers cast without checking.
const WidgetType kWidgetTypes[] = {
    {"Widget", make<Widget>, noFields, addChildNode},
    {"Layout", make<Layout>, read<Layout, readLayout>, addChildNode},
    {"Panel", make<Layout>, read<Layout, readLayout>, addChildNode},
    {"Button", make<Button>, read<Button, readButton>, addChildNode},
    {"CheckBox", make<CheckBox>, read<CheckBox, readCheckBox>, addChildNode},
    {"ImageView", make<ImageView>, read<ImageView, readImageView>, addChildNode},
    {"Text", make<Text>, read<Text, readText>, addChildNode},
    {"TextBMFont", make<TextBMFont>, read<TextBMFont, readBMFont>, addChildNode},
    {"TextAtlas", make<TextAtlas>, read<TextAtlas, readAtlas>, addChildNode},
    {"LoadingBar", make<LoadingBar>, read<LoadingBar, readLoadingBar>, addChildNode},
    {"Slider", make<Slider>, read<Slider, readSlider>, addChildNode},
    {"ScrollView", make<ScrollView>, read<ScrollView, readScrollView>, adopt<ScrollView, addToScrollView>},
    {"ListView", make<ListView>, read<ListView, readListView>, adopt<ListView, addItem>},
    {"PageView", make<PageView>, read<PageView, readPageView>, adopt<PageView, addPage>},
    {"EditBox", make<EditBox>, read<EditBox, readEditBox>, addChildNode},
    {"TextField", make<TextField>, read<EditBox, readEditBox>, addChildNode},
};

// The result points into the static table, so it stays valid. Null means the name matches no row;
// case matters.
const WidgetType* widgetType(const std::string& type) {
    for (const WidgetType& row : kWidgetTypes)
        if (type == row.type) return &row;
    return nullptr;
}

// The visible edge or corner a pin names, as -1/0/1 on each axis.
const std::initializer_list<std::pair<const char*, Vec2>> kPins = {
    {"left", {-1, 0}},    {"right", {1, 0}},      {"top", {0, 1}},         {"bottom", {0, -1}},
    {"topLeft", {-1, 1}}, {"topRight", {1, 1}},   {"bottomLeft", {-1, -1}}, {"bottomRight", {1, -1}},
};

// Returns a complete widget, or null with err filled. The order matters: type, common fields, the
// type's own fields, children, and last the search for unknown fields.
WidgetPtr build(const json& j, const Place& where, std::string& err, int depth) {
    // The root has depth 0, so 65 levels pass and the next is refused. Without a limit, a deeply
    // nested file could exhaust the stack in this recursion.
    if (depth > 64) {
        err = placeName(where) + ": widgets nested too deeply";
        return nullptr;
    }
    if (!j.is_object()) {
        err = placeName(where) + ": expected a widget object";
        return nullptr;
    }
    Reader r(j, where, err);
    std::string type;
    if (!r.str("type", type)) {
        // str also returns false for a wrong type and has then filled err, so "type": 5 keeps its
        // "expected a string" message.
        if (err.empty()) err = placeName(where) + ".type: missing";
        return nullptr;
    }
    const WidgetType* row = widgetType(type);
    if (!row) {
        err = placeName(where) + ".type: unknown widget type \"" + type + "\"";
        return nullptr;
    }
    // Held by a shared pointer, so an early return below releases the half-built widget together
    // with the children it has taken.
    WidgetPtr w = row->make();
    std::string s;
    int n;
    float f;
    bool b;
    Vec2 v;
    Size sz;
    Color3B c;
    if (r.str("name", s)) w->setName(s);
    if (r.integer("tag", n)) w->setTag(n);
    if (r.vec2("anchor", v)) w->setAnchorPoint(v);
    if (r.size("size", sz)) {
        // A Text takes "size" as its text area; other widgets take it as their content size.
        if (auto* t = dynamic_cast<Text*>(w.get())) t->setTextAreaSize(sz);
        else w->setContentSize(sz);
    }
    if (r.vec2("position", v)) w->setPosition(v);
    // Either a number or a pair: 2 scales both axes, [2, 1] only the width. The kind is looked at
    // first because num would record an error for a pair.
    if (r.has("scale")) {
        if (j.find("scale")->is_number()) {
            if (r.num("scale", f)) w->setScale(f);
        }
        else if (r.vec2("scale", v)) w->setScale(v.x, v.y);
    }
    if (r.num("rotation", f)) w->setRotation(f);
    if (r.boolean("flipX", b)) w->setFlippedX(b);
    if (r.boolean("flipY", b)) w->setFlippedY(b);
    if (r.integer("z", n)) w->setLocalZOrder(n);
    if (r.boolean("visible", b)) w->setVisible(b);
    if (r.integer("opacity", n, 0, 255)) w->setOpacity(uint8_t(n));
    if (r.color("color", c)) w->setColor(c);
    if (r.boolean("touchEnabled", b)) w->setTouchEnabled(b);
    if (r.boolean("enabled", b)) w->setEnabled(b);
    if (r.boolean("bright", b)) w->setBright(b);
    // Runs after "position" because the hook starts from the position already set; "topRight"
    // hands it (1, 1). The word is read before the hook is tested, so it is checked and known
    // without a hook too.
    if (r.choice("pin", v, kPins) && pinHook()) w->setPosition(pinHook()(w->getPosition(), v));
    row->read(r, *w);
    // The getters above record an error and carry on, so one check here covers them all, before
    // any child is built.
    if (!r.ok()) return nullptr;

    if (r.has("children")) {
        const json& kids = *j.find("children");
        if (!kids.is_array()) {
            r.fail("children", "expected a list of widgets");
            return nullptr;
        }
        for (size_t i = 0; i < kids.size(); ++i) {
            // Lives until the child's build returns, which is as long as the child's Reader and
            // deeper places refer to it.
            const Place at{&where, i, &kids[i]};
            // The child is finished, with its own children, before the parent receives it, so its
            // size, name and z are already set when it is adopted.
            WidgetPtr child = build(kids[i], at, err, depth + 1);
            if (!child) return nullptr;
            row->adopt(*w, child);
        }
    }
    // Must follow the children: their field is asked for above. It also means that an error inside
    // a child is reported before an unknown field of this widget.
    r.checkUnknown();
    if (!err.empty()) return nullptr;
    return w;
}

// "line L, column C" of a byte offset (1-based, as editors count).
std::string placeOf(const std::string& text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < text.size() && i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// The text parsed, or the error naming the source and the place.
Parsed parse(const std::string& text, const std::string& source) {
    Parsed out;
    try {
        // Both handlers leave doc null, which is how callers recognise a failure. parse_error
        // derives from std::exception, so its handler has to stand first to add the place.
        out.doc = std::make_shared<const json>(json::parse(text));
    } catch (const json::parse_error& e) {
        out.error = "layout " + source + ": malformed JSON at " + placeOf(text, e.byte);
    } catch (const std::exception& e) {
        out.error = "layout " + source + ": unreadable JSON (" + e.what() + ")";
    }
    return out;
}

// The result has either a root and no error, or a null root and an error that starts with the
// source.
LayoutResult buildTree(const Parsed& parsed, const std::string& source) {
    LayoutResult out;
    if (!parsed.doc) {
        out.error = parsed.error;
        return out;
    }
    std::string err;
    try {
        // The temporary Place lives until this whole statement ends, so the places of all
        // descendants may point to it.
        out.root = build(*parsed.doc, Place{}, err, 0);
    } catch (const std::exception& e) {
        // A value nlohmann refuses to convert; the reader checks types first, so this is a backstop.
        out.root = nullptr;
        if (err.empty()) err = std::string("root: ") + e.what();
    }
    if (!out.root) out.error = "layout " + source + ": " + (err.empty() ? "no widget" : err);
    return out;
}

// One file: parsed once, then taken from the cache while its time and size stay the same. A copy
// of the entry: building must not depend on the cache staying as it is.
std::optional<Parsed> parsedPath(const std::string& name, const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    // With error codes these calls do not throw for a missing file; it is reported below as one
    // that cannot be read.
    std::error_code timeError, sizeError;
    // Time and size are taken before the text is read. If the file is rewritten in between, the
    // entry carries the old stamp and the next load parses again.
    fs::file_time_type time = fs::last_write_time(path, timeError);
    std::uintmax_t size = fs::file_size(path, sizeError);
    auto& cache = parsedFiles();
    auto it = cache.find(path);
    if (it == cache.end() || timeError || sizeError || it->second.time != time || it->second.size != size) {
        std::optional<std::string> text;
        if (!timeError && !sizeError) text = readFile(path);
        if (!text) {
            // Drops any entry from earlier loads, so a file that has gone from disk does not live
            // on in the cache.
            cache.erase(path);
            error = "layout " + name + ": cannot read " + path;
            return std::nullopt;
        }
        ++parses();
        Parsed parsed = parse(*text, name + " (" + path + ")");
        parsed.time = time;
        parsed.size = size;
        // Replaces an outdated entry or adds a new one. Broken text is stored too, so it is not
        // parsed again until the file changes.
        it = cache.insert_or_assign(path, std::move(parsed)).first;
    }
    return it->second;
}

// The file a name resolves to, the writable folder's patched copy first, parsed; `built` is set
// where the patched copy had to be built to be judged.
struct Found {
    // Empty when no file was found or read. Set but with a null doc when the file was read and its
    // text did not parse.
    std::optional<Parsed> parsed;
    std::string path;
    // Lets loadFile hand over the tree made while judging the patch instead of building it a
    // second time.
    LayoutResult built;
};

Found findParsed(const std::string& name, std::string& error) {
    Found f;
    // The path is recorded before reading, so a failed result still names the file that was tried.
    const auto at = [&](const std::string& path) {
        f.path = path;
        f.parsed = parsedPath(name, path, error);
        return f.parsed.has_value();
    };
    // A custom resolver replaces the whole lookup: if it finds nothing, the patched and shipped
    // copies are not tried.
    if (customResolver()) {
        std::optional<std::string> path = customResolver()(name);
        if (path) at(*path);
        else error = "layout " + name + ": file not found";
        return f;
    }
    FileUtils& files = FileUtils::instance();
    // "login/a.json" becomes "res/layout/login/a.json".
    const std::string relative = "res/" + layoutResource(name);
    std::optional<std::filesystem::path> shipped = files.shippedCopy(relative);
    std::error_code ec;
    const bool hasShipped = shipped && std::filesystem::is_regular_file(*shipped, ec);
    if (auto patched = files.patchedCopy(relative)) {
        if (at(patched->string())) {
            // Parsing alone is not enough to accept a patch: valid JSON with an unknown widget
            // type or field must also lead to the shipped copy, and only building shows that.
            f.built = buildTree(*f.parsed, name + " (" + f.path + ")");
            f.built.path = f.path;
            error = f.built.error;
        }
        // A damaged patch must not take the screen away while the shipped copy is good.
        if (f.built || !hasShipped) return f;
        // The patch's error goes to the log and is then cleared, as are its results, so what the
        // caller gets describes the shipped copy alone.
        log(error + "; using the shipped copy");
        error.clear();
        f.built = {};
    }
    if (hasShipped) at(shipped->string());
    else error = "layout " + name + ": file not found";
    return f;
}

}  // namespace

// Setting an empty resolver brings back the lookup of patched and shipped copies. Cached documents
// stay, since they are stored by path.
void LayoutLoader::setResolver(Resolver resolver) { customResolver() = std::move(resolver); }
void LayoutLoader::setTextHook(TextHook hook) { textHook() = std::move(hook); }
void LayoutLoader::setPinHook(PinHook hook) { pinHook() = std::move(hook); }

// Only names the file; it neither parses it nor judges whether a tree can be built from it, which
// loadFile does.
std::optional<std::string> LayoutLoader::resolve(const std::string& name) {
    if (customResolver()) return customResolver()(name);
    std::string path = FileUtils::instance().resourcePath(layoutResource(name));
    if (path.empty()) return std::nullopt;
    return path;
}

// Goes past the cache, so the same text is parsed at each call. The source serves only to name the
// text in errors.
LayoutResult LayoutLoader::loadString(const std::string& text, const std::string& source) {
    return buildTree(parse(text, source), source);
}

LayoutResult LayoutLoader::loadFile(const std::string& name) {
    LayoutResult out;
    Found f = findParsed(name, out.error);
    out.path = f.path;
    if (!f.parsed) return out;
    // Set only when a patched copy was found and built well. Other documents are built just below.
    if (f.built) return f.built;
    LayoutResult built = buildTree(*f.parsed, name + " (" + f.path + ")");
    built.path = f.path;
    return built;
}

// Keeps the parsed document so that the same tree can be built many times without going back to
// the file. Null, with the reason logged, when the file cannot be read or parsed.
LayoutTemplatePtr LayoutLoader::prepare(const std::string& name) {
    std::string error;
    Found f = findParsed(name, error);
    // For findParsed a file that was read but did not parse is still found, so its message has to
    // be fetched from the entry.
    if (f.parsed && !f.parsed->doc) error = f.parsed->error;
    if (!f.parsed || !f.parsed->doc) {
        log(error);
        return nullptr;
    }
    // The template shares the document, so clearing the cache or changing the file does not affect
    // it; a new prepare is needed to see the change.
    return std::make_shared<LayoutTemplate>(f.parsed->doc, name + " (" + f.path + ")", f.path);
}

// Each call makes a new, independent tree. Null, with the error logged, when the document does not
// describe a valid widget.
WidgetPtr LayoutTemplate::build() const {
    Parsed parsed;
    parsed.doc = std::static_pointer_cast<const json>(doc_);
    LayoutResult r = buildTree(parsed, source_);
    if (!r) log(r.error);
    return r.root;
}

// For callers that need only the widget: the error goes to the log and the result is null.
// loadFile returns the error instead.
WidgetPtr LayoutLoader::load(const std::string& name) {
    LayoutResult r = loadFile(name);
    if (!r) log(r.error);
    return r.root;
}

// Templates already prepared keep working, because they hold their own share of the document.
void LayoutLoader::clearCache() {
    parsedFiles().clear();
    parses() = 0;
}

size_t LayoutLoader::parseCount() { return parses(); }

// Depth first, with each child tested before its descendants, so the first match in child order
// wins. The root's own name is not tested, and a null root gives null.
Node* findWidget(Node* root, const std::string& name) {
    if (!root) return nullptr;
    for (auto& c : root->getChildren()) {
        if (c->getName() == name) return c.get();
        if (Node* hit = findWidget(c.get(), name)) return hit;
    }
    // Asked only when the children and all below them have no match. The recursion ends here as
    // well, so inner nodes are asked before outer ones.
    return root->childOnDemand(name);
}

// Each part may lie any number of levels below the one before: "panel/ok" finds the first "panel",
// then "ok" anywhere inside it. If "ok" is not there, a second "panel" is not tried and the result
// is null.
Node* findWidgetByPath(Node* root, const std::string& path) {
    Node* at = root;
    size_t start = 0;
    while (at) {
        size_t slash = path.find('/', start);
        at = findWidget(at, path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

Node* findChildByTag(Node* root, int tag) {
    if (!root) return nullptr;
    // A scroll view's children are looked up in its inner container, not in the view itself.
    // Unlike findWidget, this searches direct children only.
    if (auto* sv = dynamic_cast<ScrollView*>(root)) root = sv->getInnerContainer();
    NodePtr n = root->getChildByTag(tag);
    // The local shared pointer ends here, so the result is valid only while the tree keeps the
    // node.
    return n.get();
}

// Keeps the order of the required names and repeats a missing one listed twice. With a null root
// all are missing; a name that childOnDemand supplies counts as present.
std::vector<std::string> missingWidgets(Node* root, const std::vector<std::string>& required) {
    std::vector<std::string> out;
    for (auto& n : required)
        if (!findWidget(root, n)) out.push_back(n);
    return out;
}

}  // namespace engine::ui
