/*
 * Shows a gift for each day in a reused-row table, with a countdown and up to three hero portraits
 * above the same cached record. A claim sends the day; the reply replaces the whole record, and
 * the totals, the table and the drop list are then refreshed from it. What follows turns on
 * `hero_exists`: an owned hero brings a hint naming the runes given instead, a new one the hero
 * dialog through afterDrops. Rows count from 0 and days from 1, so day N is row N - 1.
 */
#include "ui/gift/NewServerGiftLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/StringTable.h"
#include "dialog/GainHeroDialog.h"
#include "dialog/HintDialog.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "ui/gift/GiftRules.h"

using kit::kHintZ;

namespace {

// Text, because the record's `info` is keyed by day; in order they serve hero_1 to hero_3. They
// are the same days heroDay and runeAmount know, so a change to one needs the others.
const char* const kHeroDays[] = {"2", "7", "30"};

}  // namespace

// Kind 6 is a hero here, where LevelGiftLayer reads it as a soul; equipment records sit under
// `equip`.
gift::SlotLook NewServerGiftLayer::slotLook(const json& row, int slot) {
    if (gift::slotKind(row, slot) != 6) return gift::sharedSlot(row, slot, "equip");
    const json& hero = gift::slotRecord(row, "hero", slot);
    return {"a" + jsonStr(hero, "image") + ".png", jsonStr(hero, "name"), nullptr, true};
}

// With the hero already owned, its slot becomes runes, and the label is the bare number: day 7
// reads 2750, not x2750. `day` matters for that case alone.
std::vector<DropHintEntry> NewServerGiftLayer::dropList(const json& row, long long day, bool heroOwned) {
    std::vector<DropHintEntry> drops;
    for (int k = 1; k <= gift::kSlots; ++k) {
        const long long kind = gift::slotKind(row, k);
        if (kind == 0) continue;
        const gift::SlotLook look = slotLook(row, k);
        if (kind == 4)
            drops.push_back({look.picture, "x1", 0.55f});
        else if (kind == 6 && heroOwned)
            drops.push_back({"rune2.png", std::to_string(gift::runeAmount(day)), 0.55f});
        else if (kind == 6)
            drops.push_back({look.picture, look.label, 0.55f});
        else
            drops.push_back({look.picture, "x" + gift::slotValue(row, k), 0.7f});
    }
    return drops;
}

void NewServerGiftLayer::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    cd_time = jsonInt(*data_, "cd");
    if (!openPop({kFiles.layout, &kWidgets, kFiles.sheet})) return;
    onClick("close", [](NewServerGiftLayer& me) { me.closePop(); });
    update_ui();
    initHeroes();
    // Called once by hand so that the countdown shows at once; the schedule's first call comes a
    // second later.
    tick();
    std::weak_ptr<NewServerGiftLayer> w = weak();
    // Past zero it goes on counting: the offer's end closes nothing here.
    schedule(
        [w](float) {
            if (auto me = w.lock()) me->tick();
        },
        1.0f, "new_gift_cd");
}

// Shows the value before taking one off, so a `cd` of 60 first reads as 60 seconds and 59 a second
// later.
void NewServerGiftLayer::tick() {
    kit::setText(widget("cd_lbl"), kit::countdownText(cd_time));
    --cd_time;
}

void NewServerGiftLayer::initHeroes() {
    const json& info = jsonGet(*data_, "info");
    for (int i = 1; i <= 3; ++i) {
        const json& hero = jsonGet(info, kHeroDays[i - 1]);
        auto* head = widget<engine::ui::Button>("hero_" + std::to_string(i));
        if (!head) continue;
        // A day without a hero record hides its portrait, and no tap handler is set for it.
        head->setVisible(hero.is_object());
        if (!hero.is_object()) continue;
        head->loadTextureNormal("a" + jsonStr(hero, "image") + ".png", engine::ui::TextureResType::Plist);
        // The handler keeps its own copy of the hero, because a claim overwrites the record that
        // `hero` refers to.
        onClick("hero_" + std::to_string(i), [hero](NewServerGiftLayer&) {
            if (Global::uiMgr) Global::uiMgr->openui("look_hero_info", hero);
        });
    }
}

void NewServerGiftLayer::update_ui() {
    table_ = gift::buildTable(widget("list_panel"), table_, typeName(), weak(), data_,
                              [this](engine::ui::Widget* row, size_t index) { fillRow(row, index); });
    // The opening position is worked out for kDays rows, not for the length of the list that came.
    if (table_) gift::openAtFirstClaimable(*table_, jsonGet(*data_, "list"), kDays);
}

void NewServerGiftLayer::fillRow(engine::ui::Widget* row, size_t index) {
    if (!row) return;
    const json& r = gift::rowAt(*data_, index);
    const int day = static_cast<int>(index) + 1;
    gift::drawRow(*row, r, STRING.text("new_gift_caption") + std::to_string(day), gift::byType(jsonGet(r, "type")),
                  &NewServerGiftLayer::slotLook);
    for (int k = 1; k <= gift::kSlots; ++k) {
        const long long kind = gift::slotKind(r, k);
        if (kind != 4 && kind != 6) continue;
        const char* key = kind == 4 ? "look_item" : "look_hero_info";
        // Copied for the same reason as the portraits' heroes: the tap may come after a claim has
        // replaced the record.
        const json record = gift::slotRecord(r, kind == 4 ? "equip" : "hero", k);
        kit::onCell<NewServerGiftLayer>(*row, "reward_" + std::to_string(k), weak(), [key, record](NewServerGiftLayer&) {
            if (Global::uiMgr) Global::uiMgr->openui(key, record);
        });
    }
    // The row's day goes into the handler by value, and it is the day, not a gift id, that the
    // request sends.
    kit::onCell<NewServerGiftLayer>(*row, "claim_btn", weak(), [day](NewServerGiftLayer& me) { me.get_reward(day); },
                                    kit::Sound | kit::Latch);
}

float NewServerGiftLayer::offset() const { return table_ ? gift::offset(*table_) : 0; }

void NewServerGiftLayer::get_reward(int day) {
    if (closing()) return;
    request({.key = "newgift_get", .fields = {{"day", day}}, .refusalField = ""},
            [day](NewServerGiftLayer& me, const json& reply) { me.claimed(day, reply); });
}

// The reply is assigned into the object data_ points to, not to a new one, because the table holds
// the same pointer and would go on drawing the old record. It must therefore carry the full
// `list`, as the redraw and the drops read from it.
void NewServerGiftLayer::claimed(int day, const json& reply) {
    *data_ = reply;
    kit::fireTotals(*data_, {.act = "all_act", .silver = "all_silver", .gold = "all_gold"});
    // Day 28 is the last claim that moves the list on a row; days 29 and 30 leave it where it is.
    gift::redrawAfterClaim(table_, day < 29);
    const bool owned = jsonInt(*data_, "hero_exists") == 1;
    const json& row = gift::rowAt(*data_, static_cast<size_t>(day - 1));
    gift::showDrops(dropList(row, day, owned));
    if (owned)
        for (int k = 1; k <= gift::kSlots; ++k)
            if (gift::slotKind(row, k) == 6) existHint(gift::slotRecord(row, "hero", k), day);
    if (Global::baseMgr)
        Global::baseMgr->registerFn("drop_hint_function", shared(),
                                    [day, owned](NewServerGiftLayer& me) { me.afterDrops(day, owned); });
}

// Lays text, rune icon, amount and closing words out on one node from left to right, then hands
// that node to the dialog.
void NewServerGiftLayer::existHint(const json& hero, long long day) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    auto line = engine::Node::create();
    float x = 0;
    // Sets a piece at the running x and moves x past it by its drawn width and a gap of 6: an icon
    // 50 wide at scale 0.6 takes 30 + 6 = 36. Scale must be set before the call, and the pieces
    // are anchored at their left edge so that x is where they begin.
    auto put = [&line, &x](const engine::NodePtr& n, const std::string& name) {
        n->setName(name);
        n->setPosition({x, 0});
        x += n->getContentSize().width * n->getScaleX() + 6;
        line->addChild(n);
    };
    auto text = [](const std::string& s) {
        auto t = engine::ui::Text::create(s, STRING.TYPE(), 22);
        t->setAnchorPoint({0, 0.5f});
        return t;
    };
    // The name goes in as it stands: a server text is never a format.
    put(text(StringTable::fill(STRING.text("new_gift_exist"), {jsonStr(hero, "name")})), "exist_text");
    auto icon = engine::ui::ImageView::create("rune2.png", engine::ui::TextureResType::Plist);
    icon->setAnchorPoint({0, 0.5f});
    icon->setScale(0.6f);
    put(icon, "exist_icon");
    put(text("x" + std::to_string(gift::runeAmount(day))), "exist_amount");
    put(text(STRING.text("give_you")), "exist_give");
    // Only now is x the full width, the last gap included; a plain node does not take its size
    // from its children.
    line->setContentSize({x, 30});
    auto hint = HintDialog::createWithNode(line);
    hint->setName("new_gift_exist_hint");
    scene->addChild(hint, kHintZ);
}

// Opens the dialog only on days 2, 7 and 30 and for a hero not owned before, reading the hero from
// slot 4 of that day's row. closing() is tested because the popup may have been dismissed since
// the claim.
void NewServerGiftLayer::afterDrops(int day, bool heroOwned) {
    if (closing() || heroOwned || !gift::heroDay(day)) return;
    const json& hero = gift::slotRecord(gift::rowAt(*data_, static_cast<size_t>(day - 1)), "hero", 4);
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    scene->addChild(GainHeroDialog::create({{"image", jsonGet(hero, "image")}, {"name", jsonGet(hero, "name")}}), kGainZ);
}
