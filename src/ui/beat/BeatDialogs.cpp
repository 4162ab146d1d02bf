// The three dialogs of the beaten-box event.
#include "base/Global.h"
#include "base/IconTextLine.h"
#include "base/SceneKit.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/HintDialog.h"
#include "dialog/KillMessageDialog.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "manager/BaseManager.h"
#include "tool/Totals.h"
#include "ui/beat/BeatSelectLayer.h"
#include "ui/beat/GiveScoreLayer.h"
#include "ui/beat/ScoreRankLayer.h"

namespace {

// A code has its meaning per request: -3 is "buy_diamond" for a hit but
// "beatenbox_no_unfetch_score" for the top-up score. That is why each request brings its own
// table.
constexpr kit::Refusal kHitRefusals[] = {{-1, {"activity_closed"}},
                                         {-2, {"beatenbox_get_item_info_fail"}},
                                         {-3, {"buy_diamond"}},
                                         {-4, {"get_reward_info_fail"}},
                                         {-5, {"warena_reduce_gold_error"}}};
constexpr kit::Refusal kPayChipRefusals[] = {{-1, {"activity_closed"}}, {-3, {"beatenbox_no_unfetch_score"}}};
constexpr kit::Refusal kRankRewardRefusals[] = {
    {-1, {"activity_closed"}}, {-2, {"activity_cannot_receive"}}, {-4, {"undefined_error"}}, {-5, {"had_receive"}}};

constexpr float kRuneRowScale = 0.7f;

using kit::addToScene;

void toast(const std::string& name, std::initializer_list<std::pair<engine::NodePtr, float>> pieces) {
    addToScene(HintDialog::createWithNode(kit::line(name, pieces)), beat::kToastZ);
}

// Enabled governs the taps and bright the look, so both are switched together. A button the layout
// lacks is passed over.
void setLive(engine::ui::Widget* button, bool on) {
    if (!button) return;
    button->setEnabled(on);
    button->setBright(on);
}

// The new own score told to the event screen: its label and its thresholds.
void tellScore(const std::weak_ptr<BeatHost>& host, const json& score) {
    // The dialogs hold the event screen weakly and a reply can come after it has closed, so it is
    // locked and asked again here.
    auto h = host.lock();
    if (!h || !h->live()) return;
    // The label is reached through the function BeatLayer registers under this name; the
    // thresholds are reached directly through the host. Both need the new total, not the gain.
    if (Global::baseMgr) Global::baseMgr->applyFn("set_score", score);
    h->reachScore(jsonToNum(score));
}

}  // namespace

// --- hammers ---

void BeatSelectLayer::init(std::weak_ptr<BeatHost> host) {
    // Held weakly, so an open hammer dialog does not keep the event screen alive.
    host_ = std::move(host);
    setName(typeName());
    // No shade: the boxes stay in sight and the event screen still takes their taps.
    addChild(KillMessageDialog::create(true), -1);
    auto grey = engine::ui::ImageView::create("circle_cover_gray.png", engine::ui::TextureResType::Plist);
    grey->setName("grey_panel");
    grey->setTouchEnabled(false);
    addChild(grey, 0);
    engine::Node* root = kit::popRootOf(bind(kFiles.layout, kWidgets));
    if (!root) return;
    // The grey panel lies under the hammers' strip.
    if (auto* bg = widget("bg")) {
        // Without this the image would keep the size of its own picture and not take the one set
        // below.
        grey->ignoreContentAdaptWithSize(false);
        grey->setAnchorPoint({0, 0});
        // The grey panel is a child of this layer but gets a world position, so the two spaces
        // must agree: the layer has to stay at the scene's origin, unscaled. The anchor at the
        // corner makes that position the panel's lower left.
        grey->setPosition(bg->convertToWorldSpace({0, 0}));
        grey->setContentSize(bg->getContentSize());
    }
    onClick("close", [](BeatSelectLayer& me) {
        if (me.beginClose()) me.removeFromParent();
    });
    auto h = host_.lock();
    // The items are references into the host's data; h keeps the host alive while the loop reads
    // them.
    const auto items = h ? jsonList(jsonGet(h->data(), "item")) : std::vector<std::reference_wrapper<const json>>{};
    for (int k = 1; k <= 2; ++k) {
        const std::string name = "btn" + std::to_string(k);
        // Hammers count from 1 and items from 0. With a single item, the second hammer reads its
        // price from a null record.
        const json& item = k <= static_cast<int>(items.size()) ? items[static_cast<size_t>(k - 1)].get() : jsonNull();
        kit::setText(engine::ui::findWidget(widget(name), "diamond"), "x" + jsonStr(item, "price"));
        onClick(name, [k](BeatSelectLayer& me) { me.hit(k); }, kit::Sound | kit::Latch);
    }
}

// Sends the id of the chosen hammer and nothing about the box: which box was tapped matters just
// to beat_animation. The item is looked up again at the tap, so the id comes from the host's
// present data. A hammer without an item sends a null id.
void BeatSelectLayer::hit(int hammer) {
    auto h = host_.lock();
    if (closing() || !h || !h->live()) return;
    const auto items = jsonList(jsonGet(h->data(), "item"));
    const json id = static_cast<size_t>(hammer) <= items.size() ? jsonGet(items[static_cast<size_t>(hammer - 1)].get(), "id") : json();
    request({.key = "beatenbox_beaten", .fields = {{"id", id}}, .refusalField = "", .refusals = kHitRefusals},
            [hammer](BeatSelectLayer& me, const json& reply) { me.hitDone(hammer, reply); });
}

// The host is checked anew, since it may have closed while the request was under way. The
// animation starts before the totals and the toast.
void BeatSelectLayer::hitDone(int hammer, const json& reply) {
    auto h = host_.lock();
    if (!h || !h->live()) return;
    h->beat_animation(hammer);
    kit::fireTotals(reply, {.act = "all_act", .silver = "all_silver", .gold = "all_gold"});
    toast("hit_toast", {{kit::lineText(STRING.text("congratulation") + jsonStr(reply, "add_chip") + STRING.text("score"), 24, "hit_text"), 1.0f},
                        {kit::lineIcon(beat::prizePicture(jsonInt(reply, "gettype")), "hit_icon"), 1.0f},
                        {kit::lineText("x" + jsonStr(reply, "getvalue"), 24, "hit_amount"), 1.0f}});
    // "number" is the new total, while "add_chip" in the toast is the gain: with add_chip 5 and
    // number 120, the toast says 5 and the score label 120. A reply without a numeric total leaves
    // the label and the thresholds alone.
    if (totals::numeric(jsonGet(reply, "number"))) tellScore(host_, jsonGet(reply, "number"));
}

// --- top-up score ---

void GiveScoreLayer::init(const json& reply, std::weak_ptr<BeatHost> host) {
    host_ = std::move(host);
    if (!openPop({kFiles.layout, &kWidgets, ""})) return;
    onClick("close", [](GiveScoreLayer& me) {
        if (me.beginClose()) me.removeFromParent();
    });
    // A field missing from the reply is shown as "0".
    kit::setText(widget("already_pay"), jsonStr(reply, "gold", "0"));
    kit::setText(widget("get_score"), jsonStr(reply, "get", "0"));
    setLive(jsonInt(reply, "isget") == 1);
    onClick("get_btn", [](GiveScoreLayer& me) { me.claim(); }, kit::Sound | kit::Latch);
}

// Inside the class the name setLive finds this member first, which takes one argument; the leading
// :: is what reaches the helper for two.
void GiveScoreLayer::setLive(bool on) { ::setLive(widget<engine::ui::Widget>("get_btn"), on); }

void GiveScoreLayer::claim() {
    if (closing()) return;
    request({.key = "beatenbox_get_pay_chip", .refusalField = "", .refusals = kPayChipRefusals},
            [](GiveScoreLayer& me, const json& reply) {
                kit::showHint(STRING.text("congratulation") + jsonStr(reply, "add_chip") + STRING.text("score"), beat::kHintZ);
                const json& all = jsonGet(reply, "all_chip");
                // The new total goes to the event screen as well as to this dialog. When it is not
                // a number, both keep what they show.
                if (totals::numeric(all)) {
                    tellScore(me.host_, all);
                    kit::setText(me.widget("get_score"), jsonToStr(all));
                }
                // Runs for every successful claim, with or without a numeric total, so the button
                // goes dark until the dialog is opened again.
                me.setLive(false);
            });
}

// --- ranking ---

const json* ScoreRankLayer::ownRow(const json& list, const json& uid) {
    // Finds the player's row by comparing uids as numbers; the first match wins. An own uid that
    // is not a number ends the search at once, and a row whose uid is not one is skipped. The
    // result points into the list passed in, so it must not outlive that list.
    if (!totals::numeric(uid)) return nullptr;
    const double me = jsonToNum(uid);
    for (const json& row : jsonList(list))
        if (totals::numeric(jsonGet(row, "uid")) && jsonNum(row, "uid") == me) return &row;
    return nullptr;
}

void ScoreRankLayer::init(const json& reply) {
    // The layer keeps its own copy, as the rows and the pointer from ownRow refer into it after
    // the reply is gone. Anything but an object becomes an empty one.
    data_ = reply.is_object() ? reply : json::object();
    // This value is not the server's own field: BeatLayer::openRank writes its running countdown
    // into the reply.
    cd_ = jsonInt(data_, "cd");
    if (!openPop({kFiles.layout, &kWidgets, ""})) return;
    onClick("close", [](ScoreRankLayer& me) {
        if (me.beginClose()) me.removeFromParent();
    });
    if (jsonInt(data_, "isget") == 1) {
        kit::setText(widget("Label_99"), STRING.text("complete"));
        ::setLive(widget<engine::ui::Widget>("get_btn"), true);
    } else {
        // The countdown only tells the time left: a new ranking reply is what enables the claim.
        ::setLive(widget<engine::ui::Widget>("get_btn"), false);
        // The first call fills the label at once; the schedule would leave it unset for a second.
        tick();
        // A weak pointer, so the scheduled function does not keep the layer alive by itself.
        std::weak_ptr<ScoreRankLayer> w = weak();
        schedule(
            [w](float) {
                if (auto me = w.lock()) me->tick();
            },
            1.0f, "rank_cd");
    }
    onClick("get_btn", [](ScoreRankLayer& me) { me.claim(); }, kit::Sound | kit::Latch);

    const json& hero = gameData.HERO_INFO ? *gameData.HERO_INFO : jsonNull();
    // Null when the player is not in the ranking, or when no hero data is loaded. The picture is
    // then hidden and the text says so.
    const json* own = ownRow(jsonGet(data_, "list"), jsonGet(hero, "uid"));
    kit::show(widget("pic"), own != nullptr);
    if (own) {
        kit::setFrame(widget("pic"), "rune" + jsonStr(*own, "type") + ".png");
        kit::setText(widget("num"), "x" + jsonStr(*own, "value"));
    } else {
        kit::setText(widget("num"), STRING.text("no_rank"));
    }

    auto* list = widget<engine::ui::ListView>("rank_list");
    if (!list) return;
    kit::fillList<kit::ListEntry>(*list, typeName(), kRow, kit::listRows(jsonGet(data_, "list")),
                                  [](engine::ui::Widget& row, const kit::ListEntry& e, size_t) {
                                      using engine::ui::findWidget;
                                      const json& r = *e.record;
                                      kit::setText(findWidget(&row, "place_num"), std::to_string(e.place));
                                      kit::setText(findWidget(&row, "rank_name"), jsonStr(r, "name"));
                                      kit::setText(findWidget(&row, "rank_chip"), jsonStr(r, "own_chip"));
                                      engine::Node* icon = findWidget(&row, "rune_icon");
                                      kit::setFrame(icon, "rune" + jsonStr(r, "type") + ".png");
                                      if (icon) icon->setScale(kRuneRowScale);
                                      kit::setText(findWidget(&row, "rune_num"), "x" + jsonStr(r, "value"));
                                  });
}

// Shows first and lowers afterwards: with cd_ at 10, the call from init shows 10 and the next one,
// a second later, 9.
void ScoreRankLayer::tick() {
    kit::setText(widget("Label_99"), kit::countdownText(cd_));
    --cd_;
}

void ScoreRankLayer::claim() {
    if (closing()) return;
    request({.key = "beatenbox_get_rank_reward", .refusalField = "", .refusals = kRankRewardRefusals},
            [](ScoreRankLayer&, const json& reply) {
                const json& reward = jsonGet(reply, "reward");
                toast("rank_toast", {{kit::lineText(STRING.text("congratulation"), 24, "rank_text"), 1.0f},
                                     {kit::lineIcon("rune" + jsonStr(reward, "type") + ".png", "rank_icon"), 1.0f},
                                     {kit::lineText("x" + jsonStr(reward, "getvalue"), 24, "rank_amount"), 1.0f}});
            });
}
