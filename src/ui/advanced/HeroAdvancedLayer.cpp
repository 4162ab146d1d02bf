/*
 * Drives the hero advancement screen from one shared JSON record: the drawing functions read it,
 * and request replies, apart from the preview's, write into it and then redraw what they touched.
 * The right side shows either the advancement panel or the inheritance panel, while a strip of
 * three slots shows a movable window on the record's hero list. Touches on the strip or on the two
 * drop points start a drag; its end goes through advancedRules::drop, and the positions that come
 * back are what preview and inherit send. The record and the bound layout must be in place before
 * anything is drawn, and leaving the screen stops both the timer and the touch listener.
 */
#include "ui/advanced/HeroAdvancedLayer.h"

#include <algorithm>

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/EffectsInfo.h"
#include "commonData/HeroRecords.h"
#include "commonData/StringTable.h"
#include "dialog/KillMessageDialog.h"
#include "dialog/PopupParts.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "manager/DataManager.h"
#include "tool/CommonTool.h"
#include "ui/advanced/AdvancedInhertPrview.h"
#include "base/Screen.h"
#include "ui/hero/HeroTabBar.h"

namespace hr = heroRecords;
using engine::ui::ImageView;
using kit::setFrame;
using kit::setText;
using kit::show;
using engine::ui::Text;

namespace {

// These names are handed to bind in init and must match the strings the drawing functions later
// pass to widget(). A widget used in this file but left out here would not be among the names
// given to bind.
std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close",      "btn1",        "btn2",        "btn3",         "btn4",        "jinjie_right_bg",
                                  "hero_bg",    "chuancheng_bg", "freeleap_num", "jade2_num",  "jade3_num",   "soul_num",
                                  "reputation_num", "need_lv", "skill_frame", "skill_pic",    "skill_name",  "attri_lbl",
                                  "next_use",   "next_add",    "gain_wuli",   "gain_zhili",   "gain_tili",   "gain_hp",
                                  "lvup_btn",   "advanced_btn", "hero_pic",   "name_plate",   "hero_name",   "turn_bg",
                                  "turn_num",   "hero_type",   "hp_lbl",      "wuli_lbl",     "zhili_lbl",   "tili_lbl",
                                  "skill_lbl",  "talent_lbl",  "inhert_btn",  "left_arrow",   "right_arrow", "from_pic",
                                  "to_pic",     "cd_lbl",      "rule_btn",    "preview_btn",  "inherit_btn"};
    // Counter 2 gives use_value2, dadao_2, mark_2 and skill_btn_2. Only use_value has no
    // underscore, because the same string also serves as the key in quality_info.
    for (int k = 1; k <= 4; ++k)
        for (const char* part : {"use_value", "dadao_", "mark_", "skill_btn_"}) w.push_back(part + std::to_string(k));
    for (int k = 1; k <= 10; ++k) w.push_back("star_" + std::to_string(k));
    // The slot names follow kSlots, so raising that constant also asks the layout for slot_4,
    // slot_pic_4 and so on.
    for (int k = 1; k <= HeroAdvancedLayer::kSlots; ++k)
        for (const char* part : {"slot_", "slot_pic_", "slot_plate_", "slot_name_"}) w.push_back(part + std::to_string(k));
    return w;
}

// Red and brown swap between the wuli and zhili labels according to the hero's type, see
// update_hero.
constexpr engine::Color4B kRed{195, 0, 3, 255};
constexpr engine::Color4B kBrown{109, 45, 0, 255};

using kit::enable;

// Passes "0" as the fallback, so counters and gains have a figure to show when the record lacks
// the key.
std::string num(const json& obj, const char* key) { return jsonStr(obj, key, "0"); }

}  // namespace

// Filled once during static initialisation. The function behind it uses only literals and the
// constexpr kSlots, so it does not depend on the order in which other files' statics are set up.
const std::vector<std::string> HeroAdvancedLayer::kWidgets = widgetList();

// Order matters here: data_ is filled first because each drawing function dereferences it, then
// the layout is bound because they look widgets up by name, and the timer comes last because tick
// writes to a bound label.
void HeroAdvancedLayer::init() {
    auto blocker = KillMessageDialog::create();
    blocker->setTag(KillMessageDialog::kTag);
    addChild(blocker, -1);
    CommonTool::KillFadeIn(blocker.get());
    // The sheet's frames are registered before the layout is bound and before the first setFrame,
    // since both refer to pictures by frame name. onExit unloads the sheet again.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(APP_DATA.COMBAT_PATH + kFiles.sheet);
    // The record is held through a shared pointer, so whatever the reply handlers write into
    // *data_ is also seen by any other holder of it.
    data_ = kit::cachedRecord(kFiles.cacheKey);
    builtLength_ = hr::count(jsonGet(*data_, "list"));
    // A negative cooldown becomes 0, so the first tick goes straight to the ID_14 text instead of
    // counting below zero.
    remaining_ = std::max(0LL, jsonInt(*data_, "cd"));

    engine::Node* root = bind(kFiles.layout, kWidgets);
    // Without a layout there are no handlers, no drawing and no timer; only the blocker stays in
    // the layer.
    if (!root) return;
    // The two panels start in the state that inheritShown_ = false describes; switchPanel keeps
    // flag and panels in step from here on.
    show(widget("jinjie_right_bg"), true);
    show(widget("chuancheng_bg"), false);

    onClick("close", [](HeroAdvancedLayer& me) { me.removeFromParent(); });
    onClick("lvup_btn", [](HeroAdvancedLayer& me) { me.levelUp(); });
    onClick("advanced_btn", [](HeroAdvancedLayer& me) { me.startAdvanced(); });
    // Mind the spelling: inhert_btn switches between the panels, while inherit_btn, bound in
    // update_inhert, sends the inheritance request.
    onClick("inhert_btn", [](HeroAdvancedLayer& me) { me.switchPanel(); });
    onClick("left_arrow", [](HeroAdvancedLayer& me) { me.step(-1); });
    onClick("right_arrow", [](HeroAdvancedLayer& me) { me.step(1); });
    // k is captured by value because the tap comes long after the loop variable is gone.
    for (int k = 1; k <= 4; ++k) onClick("skill_btn_" + std::to_string(k), [k](HeroAdvancedLayer& me) { me.getSkillInfo(k); });
    for (int k = 1; k <= kSlots; ++k) {
        // The slot's own check decides whether the tap sounds: an empty slot is dead.
        onClick("slot_" + std::to_string(k), [k](HeroAdvancedLayer& me) { me.getGeneralInfo(k); }, kit::Quiet);
    }
    heroTab::bind(*root, heroTab::Advancement, weak(), [](engine::Node& me) {
        // The fade ends after this handler has returned, and the node may have been removed by
        // then. The weak reference lets the callback notice that and does not keep the node alive.
        std::weak_ptr<engine::Node> w = me.self();
        CommonTool::FadeOut(&me, [w] {
            if (auto node = w.lock()) node->removeFromParent();
        });
    });

    update_right_ui();
    update_hero();
    next_ = 0;
    update_bottom_ui();
    // update_inhert shows the point pictures from the positions alone. update_from_and_to then
    // checks that those positions name real heroes, sets the pictures and decides whether the two
    // buttons can be pressed.
    update_inhert();
    update_from_and_to();
    setText(widget("cd_lbl"), advancedRules::countdownText(remaining_));
    // The lambda holds a plain this, so the timer must not outlive the layer. onExit cancels it by
    // the same name, inherit_cd; change both together.
    schedule([this](float) { tick(); }, 1.0f, "inherit_cd");
    CommonTool::FadeIn(root);
}

// Positions count from 1, and 0 stands for an empty drop point, which yields null. The test comes
// before the cast because a negative int would turn into a huge size_t. The result refers into
// *data_, so it must not be kept across a write to the record.
const json& HeroAdvancedLayer::hero(int position) const {
    if (position < 1) return jsonNull();
    return hr::entry(jsonGet(*data_, "list"), static_cast<size_t>(position));
}

void HeroAdvancedLayer::update_right_ui() {
    const json& res = jsonGet(*data_, "resource");
    const json& q = jsonGet(*data_, "quality_info");
    // The record key is the widget name without its suffix: "soul" fills soul_num.
    for (const char* key : {"freeleap", "jade2", "jade3", "soul", "reputation"})
        setText(widget(std::string(key) + "_num"), num(res, key));
    for (int k = 1; k <= 4; ++k) setText(widget("use_value" + std::to_string(k)), num(q, ("use_value" + std::to_string(k)).c_str()));
    setText(widget("need_lv"), StringTable::fill(STRING.text("jinjie_need_lv"), {jsonStr(q, "general_level")}));
    update_right_skill();
    for (const char* key : {"wuli", "zhili", "tili", "hp"}) setText(widget(std::string("gain_") + key), "+" + num(q, key));
    const json& general = jsonGet(*data_, "general");
    // One required level serves all four skills. With a need of 10 and levels 10, 12, 9 and 10,
    // rows 1, 2 and 4 get the yes mark and row 3 the no mark, since reaching the level exactly is
    // enough.
    const double need = jsonNum(q, "skill_level");
    for (int k = 1; k <= 4; ++k) {
        setText(widget("dadao_" + std::to_string(k)), StringTable::fill(STRING.text("dadao"), {jsonStr(q, "skill_level")}));
        const bool reached = jsonNum(general, "skill" + std::to_string(k) + "_level") >= need;
        setFrame(widget("mark_" + std::to_string(k)), reached ? "advanced_yes.png" : "advanced_no.png");
    }
    // The button follows the record's level_up flag and not the marks above, which are display
    // only. Anything but 1 disables it.
    enable(widget("advanced_btn"), jsonInt(*data_, "level_up") == 1);
}

void HeroAdvancedLayer::update_right_skill() {
    const json& s = jsonGet(*data_, "skill_info");
    setText(widget("attri_lbl"), STRING.text("attribute") + "：" + jsonStr(s, "add_name") + "：+" + jsonStr(s, "value"));
    setText(widget("next_use"), num(s, "next_use"));
    setText(widget("skill_name"), jsonStr(s, "name"));
    setFrame(widget("skill_frame"), "props_box_" + jsonStr(s, "quality") + ".png");
    setFrame(widget("skill_pic"), "advancedpop_type" + jsonStr(s, "type") + ".png");
    if (engine::Node* frame = widget("skill_frame")) {
        // This runs on every redraw of the panel, so the old badge goes first or badges would pile
        // up. Removing it outside the level test also clears it when the newly shown skill is at
        // level 0.
        frame->removeChildByName("level_badge");
        if (jsonNum(s, "level") > 0) {
            auto badge = engine::Sprite::createWithSpriteFrameName("strengthenpop_corner.png");
            badge->setName("level_badge");
            badge->setPosition(90, 90);
            auto level = Text::create(jsonStr(s, "level"), STRING.TYPE(), 19);
            level->setName("level");
            const engine::Size bs = badge->getContentSize();
            // The number is a child of the badge, so it is centred in the badge's own coordinates
            // and moves with it.
            level->setPosition({bs.width / 2, bs.height / 2});
            badge->addChild(level, 1);
            frame->addChild(badge, 3);
        }
    }
    setText(widget("next_add"), StringTable::fill(STRING.text("next_add"), {jsonStr(s, "next_value")}));
}

void HeroAdvancedLayer::update_hero() {
    const json& h = jsonGet(*data_, "general");
    if (engine::Node* holder = widget("hero_pic")) {
        // The previous hero's picture is taken away by name before the new one is added, otherwise
        // both would be drawn on top of each other.
        holder->removeChildByName("figure");
        auto figure = engine::Sprite::create("res/image/guide/g" + jsonStr(h, "image") + ".png");
        figure->setName("figure");
        // The figure fits its frame whatever the picture's size.
        const engine::Size s = holder->getContentSize();
        const engine::Size f = figure->getContentSize();
        // The smallest of the three factors wins, and the 1 among them stops small pictures from
        // being enlarged. A 600x500 picture in a 300x400 frame gets min(1, 0.5, 0.8) = 0.5. A
        // picture with a zero side is left unscaled, which avoids dividing by zero.
        if (f.width > 0 && f.height > 0) figure->setScale(std::min({1.0f, s.width / f.width, s.height / f.height}));
        figure->setPosition(s.width / 2, s.height / 2);
        holder->addChild(figure);
    }
    // All ten stars are set each time, so going from a five-star hero to a three-star one hides
    // stars 4 and 5. A count above ten simply shows all ten.
    for (int k = 1; k <= 10; ++k) show(widget("star_" + std::to_string(k)), k <= hr::stars(h));
    const long long q = hr::quality(h);
    setText(widget("hero_name"), "lv." + jsonStr(h, "level") + " " + jsonStr(h, "name"));
    // The colour needs a Text and not just a node, hence the typed lookup and its null test. The
    // name colour has no alpha, so 255 is added to make it opaque.
    if (auto* name = widget<Text>("hero_name")) {
        const engine::Color3B c = hr::heroNameColor(jsonGet(h, "quality"));
        name->setTextColor({c.r, c.g, c.b, 255});
    }
    setFrame(widget("name_plate"), "basic_" + std::to_string(q) + ".png");
    setFrame(widget("hero_type"), "herotype" + jsonStr(h, "type") + ".png");
    setText(widget("hp_lbl"), jsonStr(h, "hp"));
    setText(widget("skill_lbl"), jsonStr(h, "skill"));
    setText(widget("talent_lbl"), jsonStr(h, "talent"));
    // Base value and bonus stay apart in the label: 80 and 12 read "80+12", not 92.
    setText(widget("wuli_lbl"), jsonStr(h, "wuli") + "+" + jsonStr(h, "wuliup"));
    setText(widget("zhili_lbl"), jsonStr(h, "zhili") + "+" + jsonStr(h, "zhiliup"));
    setText(widget("tili_lbl"), jsonStr(h, "tili") + "+" + jsonStr(h, "tiliup"));
    const long long type = jsonInt(h, "type");
    // Type 1 has wuli in red and zhili in brown, type 2 the reverse. Both labels are set together
    // so that switching between these types leaves no colour behind from the last hero.
    if (type == 1 || type == 2) {
        if (auto* t = widget<Text>("wuli_lbl")) t->setTextColor(type == 1 ? kRed : kBrown);
        if (auto* t = widget<Text>("zhili_lbl")) t->setTextColor(type == 1 ? kBrown : kRed);
    }
    show(widget("turn_bg"), jsonInt(h, "turn") != 0);
    setText(widget("turn_num"), jsonStr(h, "turn"));
    setFrame(widget("turn_bg"), "turn_bg" + std::to_string(q) + ".png");
    for (int k = 1; k <= 4; ++k)
        if (auto* b = widget<engine::ui::Button>("skill_btn_" + std::to_string(k))) {
            const std::string frame = "props_box_" + jsonStr(h, ("skill" + std::to_string(k) + "_quality").c_str()) + ".png";
            // Normal and pressed state share one frame and the disabled state has none. Plist says
            // that the names are frames of a loaded sheet, not picture files.
            b->loadTextures(frame, frame, "", engine::ui::TextureResType::Plist);
        }
}

// Slot k shows the hero at position next_ + k: with next_ at 2, the slots hold positions 3, 4 and
// 5. Call it after any change to next_ or to the list.
void HeroAdvancedLayer::update_bottom_ui() {
    const size_t n = hr::count(jsonGet(*data_, "list"));
    for (int k = 1; k <= kSlots; ++k) {
        const size_t at = static_cast<size_t>(next_ + k);
        const json& h = at <= n ? hero(static_cast<int>(at)) : jsonNull();
        const bool has = h.is_object();
        const std::string i = std::to_string(k);
        if (auto* b = widget<engine::ui::Button>("slot_" + i)) {
            // An empty slot keeps its box, with the frame of quality 1, and loses only its
            // picture, plate and name.
            const std::string frame = "props_box_" + std::to_string(has ? hr::quality(h) : 1) + ".png";
            b->loadTextures(frame, frame, "", engine::ui::TextureResType::Plist);
        }
        show(widget("slot_pic_" + i), has);
        show(widget("slot_plate_" + i), has);
        show(widget("slot_name_" + i), has);
        if (!has) continue;
        setFrame(widget("slot_pic_" + i), hr::headPicture(h));
        setText(widget("slot_name_" + i), jsonStr(h, "name"));
    }
}

void HeroAdvancedLayer::update_inhert() {
    onClick("preview_btn", [](HeroAdvancedLayer& me) { me.preview(); });
    onClick("inherit_btn", [](HeroAdvancedLayer& me) { me.inherit(); });
    onClick("rule_btn", [](HeroAdvancedLayer& me) { me.showRules(); });
    show(widget("from_pic"), points_.giver != 0);
    show(widget("to_pic"), points_.receiver != 0);
}

// Turns the two positions into heroes and redraws the drop points. Both buttons need both points
// filled, even though preview sends only the giver.
void HeroAdvancedLayer::update_from_and_to() {
    const json& giver = hero(points_.giver);
    const json& receiver = hero(points_.receiver);
    show(widget("from_pic"), giver.is_object());
    show(widget("to_pic"), receiver.is_object());
    if (giver.is_object()) setFrame(widget("from_pic"), hr::headPicture(giver));
    if (receiver.is_object()) setFrame(widget("to_pic"), hr::headPicture(receiver));
    const bool both = giver.is_object() && receiver.is_object();
    enable(widget("preview_btn"), both);
    enable(widget("inherit_btn"), both);
}

// Besides showing skill t, this chooses what the level-up button raises: the reply becomes
// skill_info, and levelUp sends the type stored there.
void HeroAdvancedLayer::getSkillInfo(int t) {
    request({.key = "advanced_get_skill_info",
             .fields = {{"t", t}, {"gid", jsonGet(jsonGet(*data_, "general"), "id")}},
             .refusals = advancedRules::refusals(Req::SkillInfo)},
            [](HeroAdvancedLayer& me, const json& reply) {
                (*me.data_)["skill_info"] = jsonGet(reply, "info");
                me.update_right_ui();
            });
}

void HeroAdvancedLayer::levelUp() {
    // The advancement panel is hidden while inheritance is shown, so nothing may be raised from it
    // then. startAdvanced has the same guard.
    if (inheritShown_) return;
    request({.key = "advanced_level_up",
             .fields = {{"gid", jsonGet(jsonGet(*data_, "general"), "id")},
                        {"t", jsonGet(jsonGet(*data_, "skill_info"), "type")}},
             .refusals = advancedRules::refusals(Req::LevelUp)},
            [](HeroAdvancedLayer& me, const json& reply) {
                json& d = *me.data_;
                // The freeleap write below needs an object to go into, so a missing or malformed
                // resource is replaced by an empty one. Only freeleap changes; the other counts
                // stay as they were.
                if (!d["resource"].is_object()) d["resource"] = json::object();
                d["resource"]["freeleap"] = jsonGet(reply, "freeleap");
                d["skill_info"] = jsonGet(reply, "skill");
                d["level_up"] = jsonGet(reply, "level_up");
                const json& general = jsonGet(reply, "general");
                // A hero without an id does not replace the current one, so a reply that carries
                // no hero keeps the figure and its stats on screen.
                if (jsonHas(general, "id")) d["general"] = general;
                me.playBurst();
                // The new level is copied into the hero because update_right_ui reads it there for
                // the marks: type 3 at level 5 sets skill3_level to 5. This has to follow the
                // replacement of general, which would otherwise overwrite it. The test for an
                // empty type avoids writing a key without a skill number.
                const std::string type = jsonStr(d["skill_info"], "type");
                if (!type.empty() && d["general"].is_object())
                    d["general"]["skill" + type + "_level"] = jsonGet(d["skill_info"], "level");
                me.update_hero();
                me.update_right_ui();
            });
}

void HeroAdvancedLayer::playBurst() {
    engine::Node* frame = widget("skill_frame");
    if (!frame) return;
    const std::string file = APP_DATA.COMBAT_PATH + "pop/strengthenpop_anim.png";
    auto burst = engine::Sprite::create(file);
    burst->setName("lvup_burst");
    const engine::Size s = frame->getContentSize();
    burst->setPosition(s.width / 2, s.height / 2);
    // Order 5 puts the burst above the level badge, which update_right_skill adds to the same
    // frame at order 3.
    frame->addChild(burst, 5);
    // The burst runs an action whose callback refers back to the burst. A strong pointer there
    // would form a cycle, so the callback holds a weak one and removes the burst if it still
    // exists.
    std::weak_ptr<engine::Node> w = burst;
    burst->runAction(CommonTool::PlayFrameAction(file, 4, 12, 0.1f, [w] {
        if (auto b = w.lock()) b->removeFromParent();
    }));
}

void HeroAdvancedLayer::startAdvanced() {
    if (inheritShown_) return;
    request({.key = "advanced_start_advanced",
             .fields = {{"gid", jsonGet(jsonGet(*data_, "general"), "id")}},
             .refusals = advancedRules::refusals(Req::StartAdvanced)},
            [](HeroAdvancedLayer& me, const json& reply) {
                // These five parts are replaced as a whole. The hero list is not among them, so
                // next_ and the two drop points still name the same positions afterwards.
                for (const char* key : {"general", "level_up", "quality_info", "resource", "skill_info"})
                    (*me.data_)[key] = jsonGet(reply, key);
                me.update_bottom_ui();
                me.update_hero();
                me.update_right_ui();
            });
}

void HeroAdvancedLayer::getGeneralInfo(int slot) {
    // The slot number is turned into a list position through next_, as in update_bottom_ui. An
    // empty slot returns before the click sound, which is why init binds the slots as quiet.
    const json& h = hero(next_ + slot);
    if (!h.is_object() || static_cast<size_t>(next_ + slot) > hr::count(jsonGet(*data_, "list"))) return;
    kit::playClick();
    request({.key = "advanced_get_general_info", .fields = {{"gid", jsonGet(h, "id")}},
             .refusals = advancedRules::refusals(Req::GeneralInfo)},
               [](HeroAdvancedLayer& me, const json& reply) {
        // Makes the tapped hero the one the whole screen works on: the later requests take their
        // gid from general. resource is left alone, so the counts on the right do not change.
        for (const char* key : {"general", "skill_info", "quality_info", "level_up"}) (*me.data_)[key] = jsonGet(reply, key);
        me.update_right_ui();
        me.update_hero();
    });
}

// Only the sign of by counts; the window moves by one hero per tap. With 5 heroes last is 2, so
// the strip can show 1-3, 2-4 and 3-5. With 3 or fewer, last is 0 or less and the right arrow has
// no effect.
void HeroAdvancedLayer::step(int by) {
    const int last = static_cast<int>(builtLength_) - kSlots;
    if (by < 0 && next_ - 1 >= 0) --next_;
    if (by > 0 && next_ + 1 <= last) ++next_;
    update_bottom_ui();
}

void HeroAdvancedLayer::switchPanel() {
    // The flag does more than pick the panel: levelUp and startAdvanced refuse while it is set,
    // and touchBegan starts a drag only then.
    inheritShown_ = !inheritShown_;
    show(widget("jinjie_right_bg"), !inheritShown_);
    show(widget("chuancheng_bg"), inheritShown_);
    // The title names the panel the next tap leads to, not the one being shown.
    if (auto* b = widget<engine::ui::Button>("inhert_btn"))
        b->setTitleText(STRING.text(inheritShown_ ? "hero_jinjie" : "jinjie_inhert"));
}

// Asks only about the giver. An empty point would send a null id, but update_from_and_to keeps the
// button disabled until both points are filled.
void HeroAdvancedLayer::preview() {
    const json& giver = hero(points_.giver);
    request({.key = "advanced_get_advanced_inherit_info",
             .fields = {{"gid", giver.is_object() ? jsonGet(giver, "id") : json()}},
             .refusals = advancedRules::refusals(Req::InheritInfo)},
            [](HeroAdvancedLayer&, const json& reply) {
                auto dialog = AdvancedInhertPrview::create(reply);
                // The dialog goes into the running scene and not into this layer; without a scene
                // it is dropped.
                if (auto* scene = engine::Director::instance().getRunningScene()) scene->addChild(dialog, 11);
            });
}

void HeroAdvancedLayer::inherit() {
    const json& giver = hero(points_.giver);
    const json& receiver = hero(points_.receiver);
    // The order of the ids carries the direction: gid1 gives, gid2 receives.
    request({.key = "advanced_inherit",
             .fields = {{"gid1", giver.is_object() ? jsonGet(giver, "id") : json()},
                        {"gid2", receiver.is_object() ? jsonGet(receiver, "id") : json()}},
             .refusals = advancedRules::refusals(Req::Inherit)},
            [](HeroAdvancedLayer& me, const json& reply) {
                // The reply replaces the whole record except resource, which is carried over from
                // the old one. It must be read before the assignment below, which destroys the old
                // contents. Assigning to *data_ rather than to data_ keeps the record shared with
                // its other holders.
                json next = reply;
                next["resource"] = jsonGet(*me.data_, "resource");
                *me.data_ = std::move(next);
                auto burst = EffectsInfo::heroInheriEffects();
                // The effect may be missing; the redraw below takes place either way.
                if (burst) {
                    burst->setName("inherit_burst");
                    burst->setPosition(837, 322);
                    me.addChild(burst, 10);
                }
                me.update_right_ui();
                me.update_hero();
                me.update_inhert();
                me.update_bottom_ui();
            });
}

void HeroAdvancedLayer::showRules() {
    auto* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    auto layer = engine::Layer::create();
    layer->setName("advanced_rules");
    layer->addChild(KillMessageDialog::create(), -1);
    auto picture = engine::Sprite::createWithSpriteFrameName("wanfajieshao.png");
    picture->setPosition(568, 384);
    layer->addChild(picture);
    const engine::Size s = picture->getContentSize();
    auto close = engine::ui::Button::create("btn_close_0.png", "btn_close_1.png", "", engine::ui::TextureResType::Plist);
    close->setName("rules_close");
    // The button sits near a corner, half the picture's size away from its centre. For a 600x400
    // picture that is (868, 579).
    close->setPosition({568 + s.width / 2, 384 + s.height / 2 - 5});
    // The layer owns the button and the button owns this listener, so a strong pointer to the
    // layer would keep all three alive for good.
    std::weak_ptr<engine::Node> w = layer;
    close->addClickEventListener([w](engine::ui::Widget*) {
        if (auto l = w.lock()) {
            kit::playClick();
            l->removeFromParent();
        }
    });
    layer->addChild(close, 1);
    // Order 20 places the rules above the inheritance preview, which joins the scene at 11.
    scene->addChild(layer, 20);
}

// Shows the value first and lowers it afterwards: starting from 2, the ticks show 2, then 1, then
// the ID_14 text. The timer keeps running at zero and goes on setting that text.
void HeroAdvancedLayer::tick() {
    if (remaining_ > 0) {
        setText(widget("cd_lbl"), advancedRules::countdownText(remaining_));
        --remaining_;
    } else {
        setText(widget("cd_lbl"), STRING.text("ID_14"));
    }
}

bool HeroAdvancedLayer::touchBegan(engine::Touch& touch) {
    engine::Node* root = this->root();
    // A drag needs the inheritance panel and no other drag in progress, so a second finger cannot
    // replace the hero being carried. The touch is still accepted on every path.
    if (!root || !inheritShown_ || dragged_ != 0) return true;
    // Slot positions and drop points are compared in the root's coordinates, so the touch is
    // converted once here.
    const engine::Vec2 p = root->convertToNodeSpace(touch.getLocation());
    const size_t n = hr::count(jsonGet(*data_, "list"));
    for (int k = 1; k <= kSlots; ++k) {
        engine::Node* slot = widget("slot_" + std::to_string(k));
        // Slots beyond the end of the list have nothing to drag. The strip is tested before the
        // points, so a filled slot wins if both are in reach.
        if (!slot || static_cast<size_t>(next_ + k) > n || !hero(next_ + k).is_object()) continue;
        if (CommonTool::distance(p, slot->getPosition()) < kSlotReach) {
            startDrag(next_ + k, false, touch.getLocation());
            return true;
        }
    }
    // A point can be picked up only when it is filled. The true passed on tells the drop rule that
    // the hero came from a point and not from the strip.
    if (points_.giver != 0 && CommonTool::distance(p, kGiver) < kPointReach) startDrag(points_.giver, true, touch.getLocation());
    else if (points_.receiver != 0 && CommonTool::distance(p, kReceiver) < kPointReach)
        startDrag(points_.receiver, true, touch.getLocation());
    return true;
}

void HeroAdvancedLayer::startDrag(int position, bool fromPoint, engine::Vec2 at) {
    kit::playClick();
    // The list position is remembered, not the slot number, so the drag keeps its hero even if the
    // strip moves meanwhile.
    dragged_ = position;
    dragFromPoint_ = fromPoint;
    dragPicture_ = engine::Sprite::createWithSpriteFrameName(hr::headPicture(hero(position)));
    dragPicture_->setName("inherit_drag");
    // The picture is a child of the layer and not of the root, so the touch is converted to the
    // layer's space, here and in touchMoved.
    dragPicture_->setPosition(convertToNodeSpace(at));
    addChild(dragPicture_, 10);
}

void HeroAdvancedLayer::touchMoved(engine::Touch& touch) {
    if (dragPicture_) dragPicture_->setPosition(convertToNodeSpace(touch.getLocation()));
}

void HeroAdvancedLayer::touchEnded(engine::Touch& touch) {
    if (dragged_ == 0) return;
    using advancedRules::Drop;
    engine::Node* root = this->root();
    // Measured in the same space as in touchBegan, because kGiver and kReceiver are given in it.
    const engine::Vec2 q = root ? root->convertToNodeSpace(touch.getLocation()) : touch.getLocation();
    const Drop where = CommonTool::distance(q, kGiver) < kPointReach      ? Drop::Giver
                       : CommonTool::distance(q, kReceiver) < kPointReach ? Drop::Receiver
                                                                          : Drop::Elsewhere;
    // The rule gets the state before the drop and returns the complete new state, so both points
    // are redrawn at once.
    points_ = advancedRules::drop(points_, dragged_, dragFromPoint_, where);
    update_from_and_to();
    // Back to 0 so that the next touch can start a drag. The picture leaves the scene and the
    // member is cleared, which also makes touchMoved idle again.
    dragged_ = 0;
    if (dragPicture_) dragPicture_->removeFromParent();
    dragPicture_.reset();
}

void HeroAdvancedLayer::onEnter() {
    kit::Screen<HeroAdvancedLayer>::onEnter();
    // The listener gets a weak reference, so being registered does not keep the layer alive.
    listener_ = kit::listenAhead(weak(), &HeroAdvancedLayer::touchBegan, &HeroAdvancedLayer::touchMoved,
                                         &HeroAdvancedLayer::touchEnded);
}

void HeroAdvancedLayer::onExit() {
    // Timer, listener and sheet are let go before the base class leaves the scene. The timer's
    // name must match the one given in init.
    unschedule("inherit_cd");
    kit::stopListening(listener_);
    kit::unloadSheet(kFiles.sheet, kFiles.texture);
    kit::Screen<HeroAdvancedLayer>::onExit();
}
