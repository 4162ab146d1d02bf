// The soul screen's operations that spend or yield currencies: levelling the shown soul,
// converting it into base souls, and buying bag slots.
#include <algorithm>

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "manager/BaseManager.h"
#include "base/Screen.h"
#include "ui/soul/SoulLayer.h"
#include "ui/soul/SoulRules.h"

namespace sr = soulRules;

namespace {

constexpr int kConfirmZ = 20;

using kit::addToScene;

// The value goes through an integer first, so the price and the number in the price line print
// without a fraction or quotes.
std::string whole(const json& v) { return std::to_string(jsonToInt(v)); }

// The price line: each piece anchored at its left middle, placed after the one before it.
engine::NodePtr priceLine(const json& price, const json& number) {
    // x is the running left edge of the line. The place lambda holds it by reference, so pieces
    // 100, 40 and 200 wide start at 0, 100 and 140.
    auto line = engine::Node::create();
    line->setName("unlock_line");
    float x = 0;
    auto place = [&](const engine::NodePtr& piece, float width) {
        piece->setAnchorPoint({0, 0.5f});
        piece->setPosition(x, -10);
        line->addChild(piece);
        x += width;
    };
    auto ask = engine::Label::createWithTTF(STRING.text("ID_109"), STRING.TYPE(), 25);
    ask->setName("unlock_ask");
    place(ask, ask->getContentSize().width);
    auto diamond = engine::Sprite::createWithSpriteFrameName("diamond.png");
    diamond->setName("unlock_diamond");
    diamond->setScale(0.8f);
    // The content size leaves out the scale, so the scaled width is worked out here. A sprite 50
    // wide moves the next piece on by 40; the plain width would leave a gap.
    place(diamond, diamond->getContentSize().width * 0.8f);
    auto what = engine::Label::createWithTTF(StringTable::fill(STRING.text("unlock_soul_bag"), {whole(price), whole(number)}),
                                             STRING.TYPE(), 25);
    what->setName("unlock_what");
    place(what, what->getContentSize().width);
    return line;
}

}  // namespace

// The handlers receive the layer as an argument instead of capturing it, so the stored callbacks
// hold no pointer to it.
void SoulLayer::bindOperations() {
    onClick("lvup_btn", [](SoulLayer& me) { me.levelUp(); });
    onClick("switch_btn", [](SoulLayer& me) { me.convertPreview(); });
}

// Needs a shown soul: convertCommit empties soul_, and the id test then stops a request without a
// target.
void SoulLayer::levelUp() {
    if (!jsonHas(soul_, "id")) return;
    request({.key = "soul_lvup",
             .fields = {{"sid", jsonGet(soul_, "id")}},
             .refusals = sr::kLvup,
             .check = [](const json& reply) { return jsonGet(reply, "info").is_object(); }},
            [](SoulLayer& me, const json& reply) {
                // The check above has already made sure that info is an object, so the callback
                // reads its parts without testing again.
                const json& info = jsonGet(reply, "info");
                kit::fireCombat(reply);
                me.packRecord()["base_soul"] = jsonGet(info, "base_soul");
                // Only the shown soul's record changes; its copies on a site or in the bag stay.
                const json& next = jsonGet(info, "next");
                // The reply splits the soul in two: next supplies levelup and ismax, now supplies
                // the level reached and its addition, which is kept under the name power. All four
                // are written before the redraw below.
                const json& now = jsonGet(info, "now");
                me.soul_["levelup"] = jsonGet(next, "levelup");
                me.soul_["ismax"] = jsonGet(next, "ismax");
                me.soul_["level"] = jsonGet(now, "level");
                me.soul_["power"] = jsonGet(now, "addition");
                me.update_soul_info();
            });
}

// First half of a conversion: the server is asked what the soul would yield, and the dialog shows
// that number. convertCommit runs when the player confirms.
void SoulLayer::convertPreview() {
    if (!jsonHas(soul_, "id")) return;
    // A copy, because soul_ may show another soul by the time the dialog is confirmed. The commit
    // then still converts the soul that was previewed.
    const json sid = jsonGet(soul_, "id");
    // A commit leaves confirm on the shared row; the preview goes without it.
    request({.key = "soul_convert", .fields = {{"sid", sid}, {"confirm", nullptr}}, .otherwise = kit::Hint{}},
            [sid](SoulLayer& me, const json& reply) {
                kit::fireCombat(reply);
                // This pointer shares ownership with the layer but points at its DialogOwner base,
                // so no second reference count is made for the same object.
                std::shared_ptr<DialogOwner> owner(me.shared(), static_cast<DialogOwner*>(&me));
                auto dialog = ConfirmDialog::create(StringTable::fill(STRING.text("switch_soul"), {jsonStr(reply, "num")}), owner);
                if (Global::baseMgr)
                    Global::baseMgr->registerFn("switch_soul", me.shared(), [sid](SoulLayer& me) { me.convertCommit(sid); });
                // The dialog is given a function name, not a callback, so this string must match
                // the one registered above.
                dialog->setFunc(STRING.text("confirm"), "switch_soul");
                addToScene(dialog, kConfirmZ);
            });
}

// Second half of the conversion, sent under the same key as the preview; confirm set to 1 tells
// the two apart.
void SoulLayer::convertCommit(const json& sid) {
    request({.key = "soul_convert", .fields = {{"sid", sid}, {"confirm", 1}}, .refusals = sr::kConvertCommit},
            [](SoulLayer& me, const json& reply) {
                kit::fireCombat(reply);
                // The pack is replaced only when the reply carries one as an object; otherwise the
                // pack already held stays.
                if (jsonGet(reply, "pack").is_object()) (*me.data_)["pack"] = jsonGet(reply, "pack");
                me.update_soul_pack();
                me.packRecord()["base_soul"] = jsonGet(reply, "base_soul");
                // The converted soul is gone. With the empty object in place, levelUp and
                // convertPreview return early until another soul is shown.
                me.soul_ = json::object();
                me.update_soul_info();
                // Zero means that no site is remembered. Otherwise the converted soul came from
                // that site, so the site's info is emptied and the memory reset before the sites
                // are redrawn.
                if (me.siteMemory_ != 0) {
                    me.site(me.siteMemory_)["info"] = json::object();
                    me.siteMemory_ = 0;
                    me.update_hero_soul();
                }
            });
}

// Buying a slot also takes two steps. The price is fetched first, and the slot number is captured
// so that the confirmed purchase is for the slot that was priced.
void SoulLayer::askUnlock(long long slot) {
    request({.key = "soul_unlock_price", .fields = {{"pos", slot}}, .otherwise = kit::Hint{}},
            [slot](SoulLayer& me, const json& reply) {
                std::shared_ptr<DialogOwner> owner(me.shared(), static_cast<DialogOwner*>(&me));
                // Here the dialog takes a built node instead of a text, since the line has a
                // diamond picture between its two labels.
                auto dialog = ConfirmDialog::create(priceLine(jsonGet(reply, "price"), jsonGet(reply, "number")), owner);
                if (Global::baseMgr)
                    Global::baseMgr->registerFn("soul_lock_bag", me.shared(), [slot](SoulLayer& me) { me.unlock(slot); });
                dialog->setFunc(STRING.text("confirm"), "soul_lock_bag");
                addToScene(dialog, kConfirmZ);
            });
}

void SoulLayer::unlock(long long slot) {
    request({.key = "soul_unlock", .fields = {{"pos", slot}}, .refusals = sr::kUnlock},
            [](SoulLayer& me, const json& reply) {
                if (Global::baseMgr) Global::baseMgr->applyFn("updataGold", jsonGet(reply, "gold"));
                // The reply brings the new page count, and the page is reloaded with it so that
                // the bought slot can appear.
                me.reloadPage(jsonGet(reply, "pages"));
            });
}
