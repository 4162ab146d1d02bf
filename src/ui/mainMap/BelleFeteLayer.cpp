/*
 * Runs the rune trade: a tap on a shown site moves INDEX_, a trade button posts a request, and a
 * readable reply is applied by updataUI. data_ holds the opening reply for as long as the screen
 * lives; trades overwrite only its get1 to get3 balances, so the site texts still come from the
 * opening reply. INDEX_ decides the marker's place, the texts and the site sent with a single
 * trade, so a change to it has to be followed by putMarker and writeSiteTexts. Both ways of
 * leaving stop if beginClose returns false.
 */
#include "ui/mainMap/BelleFeteLayer.h"

#include <algorithm>

#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/DailyTask.h"
#include "commonData/GameData.h"
#include "commonData/HeroInfo.h"
#include "commonData/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "guide/GuideTables.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "tool/Totals.h"
#include "ui/mainMap/BelleFeteRules.h"
#include "ui/mainMap/TavernRules.h"

namespace rules = belleFeteRules;
using kit::setText;
using kit::show;

namespace {

// Refusal codes paired with text keys. Gold is refused with -1 where silver and batch use -2, so
// one table could not serve all three.
constexpr kit::Refusal kSilverRefusals[] = {{-2, {"no_silver_to_trade"}}};
constexpr kit::Refusal kGoldRefusals[] = {{-1, {"no_gold_to_trade"}}};
constexpr kit::Refusal kBatchRefusals[] = {{-2, {"no_silver_to_trade"}}};
constexpr float kMarkerBob = 10, kMarkerBobTime = 0.3f;
constexpr int kBobTag = 22;

std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close",     "tavern_btn", "batch_btn",    "gold_btn",    "silver_btn", "free_btn",
                                  "site_name", "site_desc",  "gold_price",   "silver_price", "marker",    "fall_top"};
    // The numbered names follow the pattern the drawing methods use for their lookups, so a larger
    // kSites extends this list by itself.
    for (int i = 1; i <= 3; ++i) w.push_back("money_" + std::to_string(i));
    for (int i = 1; i <= rules::kSites; ++i) w.push_back("site_" + std::to_string(i));
    return w;
}

constexpr auto& heroRecord = heroInfo::record;

engine::NodePtr runeIcon(int rune, const std::string& name) {
    auto icon = engine::ui::ImageView::create("rune" + std::to_string(rune) + ".png", engine::ui::TextureResType::Plist);
    icon->setName(name);
    return icon;
}

// Where `node` stands, in the space of `screen`.
engine::Vec2 placeIn(const engine::Node& screen, const engine::Node& node) {
    const engine::Node* parent = node.getParent();
    // A node without a parent has its position taken as a world position already.
    return screen.convertToNodeSpace(parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition());
}

engine::FiniteTimeActionPtr fall(float time, engine::Vec2 delta) {
    return engine::EaseBounceOut::create(engine::MoveBy::create(time, delta));
}

}  // namespace

const std::vector<std::string> BelleFeteLayer::kWidgets = widgetList();

void BelleFeteLayer::init(const json& reply) {
    // A reply that is not an object is replaced by an empty one, because updataUI later writes
    // balances into data_ by key.
    data_ = std::make_shared<json>(reply.is_object() ? reply : json::object());
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    CommonTool::FadeIn(root);
    // Set before the drawing calls below, since putMarker and writeSiteTexts read it.
    INDEX_ = rules::currentSite(*data_);

    onClick("close", [](BelleFeteLayer& me) { me.close(); });
    onClick("tavern_btn", [](BelleFeteLayer& me) { me.toTavern(); });
    onClick("silver_btn", [](BelleFeteLayer& me) { me.trade(Trade::Silver); }, kit::Sound | kit::Latch);
    onClick("free_btn", [](BelleFeteLayer& me) { me.trade(Trade::Free); }, kit::Sound | kit::Latch);
    onClick("gold_btn", [](BelleFeteLayer& me) { me.trade(Trade::Gold); }, kit::Sound | kit::Latch);
    onClick("batch_btn", [](BelleFeteLayer& me) { me.trade(Trade::Batch); }, kit::Sound | kit::Latch);

    swapFree(*data_);
    for (int rune = 1; rune <= 3; ++rune) drawBalance(rune);
    showSites(*data_);
    putMarker();
    writeSiteTexts();
}

void BelleFeteLayer::onEnter() {
    engine::Layer::onEnter();
    // The listener is kept so that onExit can hand the same one to leaveStage, along with the
    // sheet that init opened.
    listener_ = kit::enterStage(WinID::VestalVirgin, weak(), &BelleFeteLayer::touchBegan, &BelleFeteLayer::touchMoved,
                                &BelleFeteLayer::touchEnded);
}

void BelleFeteLayer::onExit() {
    kit::leaveStage(WinID::VestalVirgin, listener_, kFiles.sheet, kFiles.texture);
    engine::Layer::onExit();
}

// --- drawing ---

void BelleFeteLayer::swapFree(const json& reply) {
    const bool free = jsonInt(reply, "isfree") == 1;
    engine::Node* freeBtn = widget("free_btn");
    engine::Node* silverBtn = widget("silver_btn");
    show(freeBtn, free);
    show(silverBtn, !free);
    // The draw order swaps together with the visibility: the shown button gets 2 and the hidden
    // one 1.
    if (freeBtn && silverBtn) {
        freeBtn->setLocalZOrder(free ? 2 : 1);
        silverBtn->setLocalZOrder(free ? 1 : 2);
    }
}

void BelleFeteLayer::showSites(const json& reply) {
    // Each reply decides all five pictures afresh, so a site shown earlier disappears unless the
    // new reply opens it too.
    for (int site = 1; site <= rules::kSites; ++site) show(widget("site_" + std::to_string(site)), rules::siteOpen(reply, site));
}

void BelleFeteLayer::drawBalance(int rune) {
    // Reads data_, not a reply, so a new balance has to be stored there before this is called.
    setText(widget("money_" + std::to_string(rune)), numText(jsonNum(*data_, "get" + std::to_string(rune))));
}

// The marker stands over the current site's picture, bobbing where it stands.
void BelleFeteLayer::putMarker() {
    engine::Node* marker = widget("marker");
    engine::Node* site = widget("site_" + std::to_string(INDEX_));
    if (!marker || !site || !marker->getParent()) return;
    // Marker and picture may have different parents, so the picture's position goes through world
    // space into the space of the marker's parent.
    const engine::Vec2 at = marker->getParent()->convertToNodeSpace(
        site->getParent() ? site->getParent()->convertToWorldSpace(site->getPosition()) : site->getPosition());
    const engine::Size size = site->getContentSize();
    // The bob starts again from the new place rather than carrying its offset along; the
    // screen's fade-in goes on.
    marker->stopActionByTag(kBobTag);
    // Adds the distance from the picture's anchor to its top edge: a height of 100 with the anchor
    // at 0.5 and scale 1 lifts the marker by 50.
    marker->setPosition(at.x, at.y + size.height * (1 - site->getAnchorPoint().y) * site->getScaleY());
    // Up 10 and down 10 cancel out, so the endless repeat does not drift away from the place set
    // above.
    auto bob = engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(kMarkerBobTime, {0, kMarkerBob}), engine::MoveBy::create(kMarkerBobTime, {0, -kMarkerBob})}));
    bob->setTag(kBobTag);
    marker->runAction(bob);
}

void BelleFeteLayer::writeSiteTexts() {
    const json& info = rules::siteInfo(*data_, INDEX_);
    setText(widget("site_name"), jsonStr(info, "name") + STRING.text("colon"));
    setText(widget("site_desc"), jsonStr(info, "description"));
    setText(widget("gold_price"), jsonStr(info, "trading"));
    setText(widget("silver_price"), jsonStr(info, "cost"));
}

// --- picking a site ---

bool BelleFeteLayer::touchBegan(engine::Touch& touch) {
    // The point touchEnded measures the movement from.
    begin_ = touch.getLocation();
    return true;
}

void BelleFeteLayer::touchEnded(engine::Touch& touch) {
    if (closing()) return;
    const engine::Vec2 end = touch.getLocation();
    // A touch that moved 10 or more is no tap: from (100, 100) to (106, 108) is exactly 10 and is
    // ignored.
    if (CommonTool::distance(begin_, end) >= 10) return;
    for (int site = 1; site <= rules::kSites; ++site) {
        engine::Node* picture = widget("site_" + std::to_string(site));
        // Hidden sites cannot be picked, and a tap on the current one changes nothing. Where
        // pictures overlap, the lowest numbered match wins because the loop returns at once.
        if (!picture || !picture->isVisible() || site == INDEX_ || !picture->getParent()) continue;
        const engine::Vec2 p = picture->getParent()->convertToNodeSpace(end);
        if (!CommonTool::containPointBuyNode(p.x, p.y, *picture)) continue;
        INDEX_ = site;
        putMarker();
        writeSiteTexts();
        return;
    }
}

// --- trading ---

void BelleFeteLayer::trade(Trade kind) {
    const char* button = kind == Trade::Silver ? "silver_btn"
                         : kind == Trade::Free ? "free_btn"
                         : kind == Trade::Gold ? "gold_btn"
                                               : "batch_btn";
    // swapFree hides either the silver or the free button, so the visibility test also drops a
    // click for whichever of the two is not on offer.
    if (engine::Node* b = widget(button); closing() || !b || !b->isVisible()) return;
    // The gold and batch conditions are tested on the local hero record first, so a trade that
    // fails them shows its hint without a request being sent.
    if (kind == Trade::Gold && !rules::goldAllowed(heroRecord())) {
        kit::showHint(STRING.text("zhizun_vip4_open"), kHintZ);
        return;
    }
    if (kind == Trade::Batch && !rules::batchAllowed(heroRecord())) {
        kit::showHint(STRING.text("no_silver_to_trade"), kHintZ);
        return;
    }
    kit::Request r{.base = APP_DATA.T2_URL, .c = "tavern", .m = "trade", .refusalZ = kHintZ};
    // Silver and free send the same field and differ in how a refusal is read. Gold adds a type,
    // and batch calls another method and names no site.
    switch (kind) {
        case Trade::Silver:
            r.fields = {{"s", INDEX_}};
            r.refusals = kSilverRefusals;
            break;
        case Trade::Free:
            r.fields = {{"s", INDEX_}};
            r.refusalField = "";  // no refusal of its own: every one reads as the general failure
            break;
        case Trade::Gold:
            r.fields = {{"type", 1}, {"s", INDEX_}};
            r.refusals = kGoldRefusals;
            break;
        case Trade::Batch:
            r.m = "trade_batch";
            r.refusals = kBatchRefusals;
            break;
    }
    request(std::move(r), [kind](BelleFeteLayer& me, const json& reply) {
        // Checked before anything is counted or drawn: updataUI stores the reply's balances
        // without testing that they are numbers.
        if (!rules::readable(reply)) {
            kit::showHint(STRING.text("undefined_error"), kHintZ);
            return;
        }
        if (kind == Trade::Silver) kit::tellGuide();
        // A batch is passed on as 100, a silver or gold trade as 1, and a free trade is left out.
        if (kind != Trade::Free) dailyTask::count(11, kind == Trade::Batch ? 100 : 1);
        me.updataUI(reply);
    });
}

void BelleFeteLayer::updataUI(const json& reply) {
    // The buttons and sites follow the trade's own reply, not data_, whose flags stay as they were
    // when the screen opened.
    swapFree(reply);
    showSites(reply);
    if (rules::isBatch(reply)) {
        dropBatch(reply);
        for (int rune = 1; rune <= 3; ++rune) {
            (*data_)["get" + std::to_string(rune)] = tavernRules::balance(jsonGet(reply, "info"), rune);
            // Comes after the store into data_, which is where the drawn number is read from.
            drawBalance(rune);
        }
    } else {
        // Over the site the trade was made at: the next current site is not known until below.
        dropRow(INDEX_, reply);
        const long long rune = jsonInt(reply, "addtype");
        // This method is public and can be called without the readable test, so the rune is
        // checked again before it becomes part of a key.
        if (rune >= 1 && rune <= 3) {
            (*data_)["get" + std::to_string(rune)] = jsonNum(reply, "number");
            drawBalance(static_cast<int>(rune));
        }
    }
    totals::fire(reply, {{"updataSilver", "silver"}, {"updataGold", "gold"}});
    // The reply's site replaces the player's own pick; a reply without a valid site moves the
    // marker to site 1.
    INDEX_ = rules::currentSite(reply);
    putMarker();
    writeSiteTexts();
}

void BelleFeteLayer::dropRow(int site, const json& reply) {
    engine::Node* picture = widget("site_" + std::to_string(site));
    const long long rune = jsonInt(reply, "addtype");
    // A negative count becomes 0 and drops nothing, while 50 is cut to 20 icons.
    const long long count = std::clamp(jsonInt(reply, "addnum"), 0LL, rules::kMaxFallingIcons);
    if (!picture || count == 0) return;
    auto row = engine::Node::create();
    row->setName("fall_row");
    float width = 0;
    for (long long k = 0; k < count; ++k) {
        auto icon = runeIcon(static_cast<int>(rune), "fall_rune_" + std::to_string(k + 1));
        // Icons stand end to end, each at the summed width of those before it: three of width 40
        // stand at 0, 40 and 80, and the row ends up 120 wide.
        icon->setPosition(width, 0);
        width += icon->getContentSize().width;
        row->addChild(icon);
    }
    row->setContentSize({width, 0});
    const engine::Vec2 over = placeIn(*this, *picture);
    engine::Node* top = widget("fall_top");
    // Several icons are shifted left by a quarter of their width, so a row of 120 starts 30 left
    // of the site's position; a single icon is not shifted. Without fall_top the row starts at the
    // top of the screen.
    row->setPosition(over.x - (count > 1 ? width / 4 : 0), top ? placeIn(*this, *top).y : getContentSize().height);
    addChild(row, kFallZ);
    // The row removes itself after its fall, so nobody has to keep track of it, and rows from
    // quick successive trades can overlap in time.
    row->runAction(engine::Sequence::create({fall(kFallTime, {0, -kFallDrop}), engine::RemoveSelf::create()}));
}

void BelleFeteLayer::dropBatch(const json& reply) {
    // The row builder is used for one widget only: the single item is a placeholder and the fill
    // callback is empty, because the counts are written below.
    const auto built = kit::buildRows<int>(typeName(), kBatch, {1}, [](engine::ui::Widget&, const int&, size_t) {});
    if (built.empty()) return;
    const engine::ui::WidgetPtr& batch = built.front();
    const engine::Size screen = getContentSize();
    batch->setPosition(screen.width / 2, screen.height / 2);
    addChild(batch, kFallZ);
    const json& got = jsonGet(reply, "get");
    // The batch has to be placed and added before this, since the conversion into its space
    // depends on where it stands on the screen.
    const float top = batch->convertToNodeSpace(convertToWorldSpace({0, screen.height})).y;
    for (int rune = 1; rune <= 3; ++rune) {
        const std::string n = std::to_string(rune);
        // `get` holds what the batch brought in; the resulting balances are under `info` and go to
        // the money widgets in updataUI.
        setText(engine::ui::findWidget(batch.get(), "batch_count_" + n), "X" + numText(jsonNum(got, "get" + n)));
        // Each row drops from the top of the screen to its place over the backdrop.
        engine::Node* row = engine::ui::findWidget(batch.get(), "batch_row_" + n);
        if (!row) continue;
        const engine::Vec2 place = row->getPosition();
        row->setPosition(place.x, top);
        // The move is relative and points down: with a place at 200 and a top at 700 it is -500,
        // which ends the row exactly on its place.
        row->runAction(fall(kFallTime, {0, place.y - top}));
    }
    // The rows land after 0.5 seconds and stay for about one more before the batch is removed with
    // everything in it.
    batch->runAction(engine::Sequence::create({engine::DelayTime::create(kBatchShown), engine::RemoveSelf::create()}));
}

// --- leaving ---

void BelleFeteLayer::close() {
    if (!beginClose()) return;
    kit::tellGuide();
    CommonTool::FadeOut(this, [this] {
        // Removal can drop the last other reference to this layer, so this one keeps it alive
        // until the callback has finished.
        auto keep = shared();
        removeFromParent();
    });
}

void BelleFeteLayer::toTavern() {
    if (!beginClose()) return;
    // Held to the end of the method, so the layer is not destroyed while its own code still runs.
    // There is no fade here: the tavern is opened right after the removal.
    auto keep = shared();
    removeFromParent();
    if (Global::uiMgr) Global::uiMgr->openui("fu_52");
}
