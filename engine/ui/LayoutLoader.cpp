#include "engine/ui/LayoutLoader.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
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

std::string& writableDir() {
    static std::string dir;
    return dir;
}

LayoutLoader::Resolver& customResolver() {
    static LayoutLoader::Resolver r;
    return r;
}

std::optional<std::string> defaultResolve(const std::string& name) {
    std::vector<std::filesystem::path> roots;
    if (!writableDir().empty()) roots.push_back(std::filesystem::path(writableDir()) / "res");
    if (const char* res = std::getenv("HG_RES_DIR"); res && *res) roots.emplace_back(res);
    for (auto& root : roots)
        for (auto p : {root / "layout" / name, root / name}) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(p, ec)) return p.string();
        }
    return std::nullopt;
}

// Reads one widget's fields; every field read is remembered so that unknown ones are reported.
class Reader {
public:
    Reader(const json& j, std::string where, std::string& err) : j_(j), where_(std::move(where)), err_(err) {}

    bool has(const char* key) {
        used_.insert(key);
        return j_.contains(key);
    }
    bool fail(const char* key, const std::string& what) {
        if (err_.empty()) err_ = where_ + "." + key + ": " + what;
        return false;
    }
    bool ok() const { return err_.empty(); }

    bool num(const char* key, float& out) {
        if (!has(key)) return false;
        const json& v = j_[key];
        if (!v.is_number() || !std::isfinite(v.get<double>())) return fail(key, "expected a number");
        out = v.get<float>();
        return true;
    }
    bool integer(const char* key, int& out, long lo = INT32_MIN, long hi = INT32_MAX) {
        if (!has(key)) return false;
        const json& v = j_[key];
        if (!v.is_number_integer()) return fail(key, "expected a whole number");
        long x = v.get<long>();
        if (x < lo || x > hi) return fail(key, "out of range " + std::to_string(lo) + ".." + std::to_string(hi));
        out = int(x);
        return true;
    }
    bool boolean(const char* key, bool& out) {
        if (!has(key)) return false;
        const json& v = j_[key];
        if (!v.is_boolean()) return fail(key, "expected true or false");
        out = v.get<bool>();
        return true;
    }
    bool str(const char* key, std::string& out) {
        if (!has(key)) return false;
        const json& v = j_[key];
        if (!v.is_string()) return fail(key, "expected a string");
        out = v.get<std::string>();
        return true;
    }
    bool numbers(const char* key, float* out, size_t n) {
        if (!has(key)) return false;
        const json& v = j_[key];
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
        if (!has(key)) return false;
        const json& v = j_[key];
        if (v.is_string()) {
            std::string s = v.get<std::string>();
            if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
                return fail(key, "expected \"#RRGGBB\"");
            unsigned long x = std::strtoul(s.c_str() + 1, nullptr, 16);
            out = Color3B(uint8_t(x >> 16), uint8_t(x >> 8), uint8_t(x));
            return true;
        }
        if (v.is_array() && v.size() == 3) {
            int c[3];
            for (int i = 0; i < 3; ++i) {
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
        if (!has(key)) return false;
        const json& v = j_[key];
        if (v.is_string()) {
            name = v.get<std::string>();
            type = TextureResType::Local;
            return true;
        }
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
        std::string s;
        if (!str(key, s)) return false;
        std::string names;
        for (auto& [n, e] : options) {
            if (s == n) {
                out = e;
                return true;
            }
            names += names.empty() ? n : std::string(", ") + n;
        }
        return fail(key, "expected one of " + names);
    }
    void checkUnknown() {
        if (!ok()) return;
        for (auto it = j_.begin(); it != j_.end(); ++it)
            if (!used_.count(it.key())) {
                fail(it.key().c_str(), "unknown field");
                return;
            }
    }

private:
    const json& j_;
    std::string where_;
    std::string& err_;
    std::set<std::string> used_;
};

WidgetPtr makeWidget(const std::string& type) {
    if (type == "Widget") return Widget::create();
    if (type == "Layout" || type == "Panel") return Layout::create();
    if (type == "Button") return Button::create();
    if (type == "CheckBox") return CheckBox::create();
    if (type == "ImageView") return ImageView::create();
    if (type == "Text") return Text::create();
    if (type == "TextBMFont") return TextBMFont::create();
    if (type == "TextAtlas") return TextAtlas::create();
    if (type == "LoadingBar") return LoadingBar::create();
    if (type == "Slider") return Slider::create();
    if (type == "ScrollView") return ScrollView::create();
    if (type == "ListView") return ListView::create();
    if (type == "PageView") return PageView::create();
    if (type == "EditBox") return EditBox::create();
    if (type == "TextField") return TextField::create();
    return nullptr;
}

void readLayout(Reader& r, Layout& l) {
    Color3B c;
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

void readScroll(Reader& r, ScrollView& s, bool listOnly) {
    ScrollView::Direction d;
    if (listOnly) {
        if (r.choice("direction", d, {{"vertical", ScrollView::Direction::Vertical},
                                      {"horizontal", ScrollView::Direction::Horizontal}}))
            s.setDirection(d);
    } else if (r.choice("direction", d, {{"vertical", ScrollView::Direction::Vertical},
                                         {"horizontal", ScrollView::Direction::Horizontal},
                                         {"both", ScrollView::Direction::Both}})) {
        s.setDirection(d);
    }
    bool b;
    if (r.boolean("bounce", b)) s.setBounceEnabled(b);
    if (r.boolean("inertia", b)) s.setInertiaScrollEnabled(b);
}

void readTextStyle(Reader& r, Text& t) {
    std::string s;
    float f;
    Color3B c;
    Size area;
    if (r.str("font", s)) t.setFontName(s);
    if (r.num("fontSize", f)) {
        if (f <= 0) r.fail("fontSize", "must be above 0");
        else t.setFontSize(f);
    }
    if (r.color("textColor", c)) t.setTextColor(Color4B(c, 255));
    TextHAlignment h{};
    if (r.choice("align", h, {{"left", TextHAlignment::Left}, {"center", TextHAlignment::Center},
                              {"right", TextHAlignment::Right}}))
        t.setTextHorizontalAlignment(h);
    TextVAlignment v{};
    if (r.choice("valign", v, {{"top", TextVAlignment::Top}, {"center", TextVAlignment::Center},
                               {"bottom", TextVAlignment::Bottom}}))
        t.setTextVerticalAlignment(v);
    if (r.size("areaSize", area)) t.setTextAreaSize(area);
    if (r.str("text", s)) t.setString(s);
}

void readSpecific(Reader& r, Widget& w) {
    std::string s, pic;
    TextureResType type;
    float f;
    int n;
    bool b;
    Rect insets;
    Color3B c;
    Size sz;
    if (auto* btn = dynamic_cast<Button*>(&w)) {
        if (r.boolean("scale9", b)) btn->setScale9Enabled(b);
        if (r.rect("capInsets", insets)) btn->setCapInsets(insets);
        if (r.picture("normal", pic, type)) btn->loadTextureNormal(pic, type);
        if (r.picture("pressed", pic, type)) btn->loadTexturePressed(pic, type);
        if (r.picture("disabled", pic, type)) btn->loadTextureDisabled(pic, type);
        if (r.str("title", s)) btn->setTitleText(s);
        if (r.str("titleFont", s)) btn->setTitleFontName(s);
        if (r.num("titleFontSize", f)) btn->setTitleFontSize(f);
        if (r.color("titleColor", c)) btn->setTitleColor(c);
        if (r.boolean("pressedAction", b)) btn->setPressedActionEnabled(b);
        if (r.num("zoomScale", f)) btn->setZoomScale(f);
    } else if (auto* cb = dynamic_cast<CheckBox*>(&w)) {
        std::string back, cross;
        TextureResType bt = TextureResType::Local, ct = TextureResType::Local;
        r.picture("background", back, bt);
        r.picture("cross", cross, ct);
        cb->loadTextures(back, {}, bt);
        if (!cross.empty()) cb->loadTextures(back, cross, ct);
        if (r.picture("backgroundDisabled", pic, type)) cb->loadTextureBackGroundDisabled(pic, type);
        if (r.boolean("selected", b)) cb->setSelected(b);
    } else if (auto* iv = dynamic_cast<ImageView*>(&w)) {
        if (r.boolean("scale9", b)) iv->setScale9Enabled(b);
        if (r.rect("capInsets", insets)) iv->setCapInsets(insets);
        if (r.picture("image", pic, type)) iv->loadTexture(pic, type);
    } else if (auto* eb = dynamic_cast<EditBox*>(&w)) {
        if (r.str("font", s)) eb->setFontName(s);
        if (r.num("fontSize", f)) eb->setFontSize(f);
        if (r.color("textColor", c)) eb->setFontColor(c);
        if (r.str("placeholder", s)) eb->setPlaceHolder(s);
        if (r.color("placeholderColor", c)) eb->setPlaceholderFontColor(c);
        if (r.integer("maxLength", n, 0)) {
            if (auto* tf = dynamic_cast<TextField*>(eb)) {
                tf->setMaxLengthEnabled(n > 0);
                tf->setMaxLength(n);
            } else {
                eb->setMaxLength(n);
            }
        }
        if (r.boolean("password", b)) eb->setInputFlag(b ? EditBox::InputFlag::Password : EditBox::InputFlag::Normal);
        EditBox::KeyboardReturnType k{};
        if (r.choice("returnKey", k, {{"default", EditBox::KeyboardReturnType::Default},
                                      {"done", EditBox::KeyboardReturnType::Done},
                                      {"send", EditBox::KeyboardReturnType::Send},
                                      {"search", EditBox::KeyboardReturnType::Search},
                                      {"go", EditBox::KeyboardReturnType::Go},
                                      {"next", EditBox::KeyboardReturnType::Next}}))
            eb->setReturnType(k);
        if (r.picture("background", pic, type)) eb->setBackground(pic, type);
        if (r.str("text", s)) eb->setText(s);
    } else if (auto* t = dynamic_cast<Text*>(&w)) {
        readTextStyle(r, *t);
    } else if (auto* bm = dynamic_cast<TextBMFont*>(&w)) {
        if (r.str("fntFile", s)) bm->setFntFile(s);
        if (r.str("text", s)) bm->setString(s);
    } else if (auto* at = dynamic_cast<TextAtlas*>(&w)) {
        std::string text, map, start = "0";
        Size item;
        r.str("text", text);
        r.str("charMap", map);
        r.size("itemSize", item);
        if (r.str("startChar", start) && start.size() != 1) r.fail("startChar", "expected one character");
        if (r.ok()) at->setProperty(text, map, int(item.width), int(item.height), start.empty() ? '0' : start[0]);
    } else if (auto* bar = dynamic_cast<LoadingBar*>(&w)) {
        if (r.boolean("scale9", b)) bar->setScale9Enabled(b);
        if (r.rect("capInsets", insets)) bar->setCapInsets(insets);
        if (r.picture("image", pic, type)) bar->loadTexture(pic, type);
        LoadingBar::Direction d{};
        if (r.choice("direction", d, {{"left", LoadingBar::Direction::Left}, {"right", LoadingBar::Direction::Right}}))
            bar->setDirection(d);
        if (r.num("percent", f)) bar->setPercent(f);
    } else if (auto* sl = dynamic_cast<Slider*>(&w)) {
        if (r.picture("bar", pic, type)) sl->loadBarTexture(pic, type);
        if (r.picture("progress", pic, type)) sl->loadProgressBarTexture(pic, type);
        std::string ball, pressed, disabled;
        TextureResType bt = TextureResType::Local;
        r.picture("ball", ball, bt);
        r.picture("ballPressed", pressed, type);
        r.picture("ballDisabled", disabled, type);
        sl->loadSlidBallTextures(ball, pressed, disabled, bt);
        if (r.integer("maxPercent", n, 1)) sl->setMaxPercent(n);
        if (r.integer("percent", n, 0)) sl->setPercent(n);
    } else if (auto* sv = dynamic_cast<ScrollView*>(&w)) {
        readLayout(r, *sv);
        if (auto* lv = dynamic_cast<ListView*>(sv)) {
            readScroll(r, *lv, true);
            if (r.num("itemsMargin", f)) lv->setItemsMargin(f);
            ListView::Gravity g{};
            if (r.choice("gravity", g, {{"left", ListView::Gravity::Left},
                                        {"right", ListView::Gravity::Right},
                                        {"centerHorizontal", ListView::Gravity::CenterHorizontal},
                                        {"top", ListView::Gravity::Top},
                                        {"bottom", ListView::Gravity::Bottom},
                                        {"centerVertical", ListView::Gravity::CenterVertical}}))
                lv->setGravity(g);
        } else if (dynamic_cast<PageView*>(sv)) {
            if (r.boolean("bounce", b)) sv->setBounceEnabled(b);
        } else {
            readScroll(r, *sv, false);
            if (r.size("innerSize", sz)) sv->setInnerContainerSize(sz);
        }
    } else if (auto* l = dynamic_cast<Layout*>(&w)) {
        readLayout(r, *l);
    }
}

WidgetPtr build(const json& j, const std::string& where, std::string& err, int depth) {
    if (depth > 64) {
        err = where + ": widgets nested too deeply";
        return nullptr;
    }
    if (!j.is_object()) {
        err = where + ": expected a widget object";
        return nullptr;
    }
    Reader r(j, where, err);
    std::string type;
    if (!r.str("type", type)) {
        if (err.empty()) err = where + ".type: missing";
        return nullptr;
    }
    WidgetPtr w = makeWidget(type);
    if (!w) {
        err = where + ".type: unknown widget type \"" + type + "\"";
        return nullptr;
    }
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
        if (auto* t = dynamic_cast<Text*>(w.get())) t->setTextAreaSize(sz);
        else w->setContentSize(sz);
    }
    if (r.vec2("position", v)) w->setPosition(v);
    if (r.has("scale")) {
        if (j["scale"].is_number()) {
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
    readSpecific(r, *w);
    if (!r.ok()) return nullptr;

    if (r.has("children")) {
        const json& kids = j["children"];
        if (!kids.is_array()) {
            r.fail("children", "expected a list of widgets");
            return nullptr;
        }
        for (size_t i = 0; i < kids.size(); ++i) {
            std::string at = where + ".children[" + std::to_string(i) + "]";
            if (kids[i].is_object() && kids[i].contains("name") && kids[i]["name"].is_string())
                at += "(\"" + kids[i]["name"].get<std::string>() + "\")";
            WidgetPtr child = build(kids[i], at, err, depth + 1);
            if (!child) return nullptr;
            if (auto* lv = dynamic_cast<ListView*>(w.get())) lv->pushBackCustomItem(child);
            else if (auto* pv = dynamic_cast<PageView*>(w.get())) pv->addPage(child);
            else if (auto* sv = dynamic_cast<ScrollView*>(w.get())) sv->addChild(child, child->getLocalZOrder());
            else w->addChild(child, child->getLocalZOrder());
        }
    }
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

}  // namespace

void LayoutLoader::setResolver(Resolver resolver) { customResolver() = std::move(resolver); }
void LayoutLoader::setWritablePath(const std::string& dir) { writableDir() = dir; }
const std::string& LayoutLoader::writablePath() { return writableDir(); }

std::optional<std::string> LayoutLoader::resolve(const std::string& name) {
    if (customResolver()) return customResolver()(name);
    return defaultResolve(name);
}

LayoutResult LayoutLoader::loadString(const std::string& text, const std::string& source) {
    LayoutResult out;
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        out.error = "layout " + source + ": malformed JSON at " + placeOf(text, e.byte);
        return out;
    } catch (const std::exception& e) {
        out.error = "layout " + source + ": unreadable JSON (" + e.what() + ")";
        return out;
    }
    std::string err;
    try {
        out.root = build(j, "root", err, 0);
    } catch (const std::exception& e) {
        // A value nlohmann refuses to convert; the reader checks types first, so this is a backstop.
        out.root = nullptr;
        if (err.empty()) err = std::string("root: ") + e.what();
    }
    if (!out.root) out.error = "layout " + source + ": " + (err.empty() ? "no widget" : err);
    return out;
}

LayoutResult LayoutLoader::loadFile(const std::string& name) {
    std::optional<std::string> path = resolve(name);
    if (!path) {
        LayoutResult out;
        out.error = "layout " + name + ": file not found";
        return out;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        LayoutResult out;
        out.path = *path;
        out.error = "layout " + name + ": cannot read " + *path;
        return out;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    LayoutResult out = loadString(ss.str(), name + " (" + *path + ")");
    out.path = *path;
    return out;
}

WidgetPtr LayoutLoader::load(const std::string& name) {
    LayoutResult r = loadFile(name);
    if (!r) log(r.error);
    return r.root;
}

Node* findWidget(Node* root, const std::string& name) {
    if (!root) return nullptr;
    for (auto& c : root->getChildren()) {
        if (c->getName() == name) return c.get();
        if (Node* hit = findWidget(c.get(), name)) return hit;
    }
    return nullptr;
}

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
    if (auto* sv = dynamic_cast<ScrollView*>(root)) root = sv->getInnerContainer();
    NodePtr n = root->getChildByTag(tag);
    return n.get();
}

std::vector<std::string> missingWidgets(Node* root, const std::vector<std::string>& required) {
    std::vector<std::string> out;
    for (auto& n : required)
        if (!findWidget(root, n)) out.push_back(n);
    return out;
}

}  // namespace engine::ui
