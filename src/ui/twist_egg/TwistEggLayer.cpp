/*
 * Runs the capsule machine on the cached record in data_, the same object the double screen writes
 * into. Opening fills prices, stocks and countdown and, when a result is still pending, puts the
 * double screen up at once. A tap goes through buy to bought, and openDouble then leaves a record
 * with the data manager under kHandOver for the double screen. The helpers in twistegg accept a
 * rune kind as number or text and fall back to the first picture.
 */
#include "ui/twist_egg/TwistEggLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "engine/director/Director.h"
#include "engine/ui/Widget.h"
#include "guide/GuideTables.h"
#include "manager/DataManager.h"
#include "ui/twist_egg/EveryReply.h"
#include "ui/twist_egg/TwistEggDoubleLayer.h"

using kit::kHintZ;

namespace twistegg {

bool pending(const json& record) { return jsonInt(jsonGet(record, "info"), "status") == 1; }

namespace {

// 1 to 3, whether it came as a number or as text; 0 for anything else.
long long kindOf(const json& kind) {
    const long long k = jsonToInt(kind);
    return k >= 1 && k <= 3 ? k : 0;
}

}  // namespace

std::string runePicture(const json& kind) {
    const long long k = kindOf(kind);
    return k ? "rune" + std::to_string(k) + ".png" : "rune1.png";
}

std::string background(const json& kind) {
    static const char* const kBackgrounds[] = {"lnd.png", "hnd.png", "znd.png"};
    const long long k = kindOf(kind);
    return kBackgrounds[k ? k - 1 : 0];
}

// `from` is the bare stock map, while `to` is a whole record with its map under "jade". Levels
// that are not objects are replaced first, because indexing text or an array by a key throws. Kind
// 2 changes only jade "2"; an unknown kind changes nothing.
void copyStock(json& to, const json& from, const json& kind) {
    const long long k = kindOf(kind);
    const std::string key = std::to_string(k);
    if (!k || !from.is_object() || !jsonHas(from, key)) return;
    if (!to.is_object()) to = json::object();
    if (!to["jade"].is_object()) to["jade"] = json::object();
    to["jade"][key] = from[key];
}

}  // namespace twistegg

void TwistEggLayer::init() {
    data_ = kit::cachedRecord(kFiles.cacheKey);
    remaining_ = jsonInt(*data_, "cd");
    if (!openPop({kFiles.layout, &kWidgets, kFiles.sheet, WinID::Astrology_12})) return;
    onClick("close_btn", [](TwistEggLayer& me) { me.closePop(); });
    tick();
    schedule(
        [w = weak()](float) {
            if (auto me = w.lock()) me->tick();
        },
        1.0f, "niudan_cd");
    const json& offers = jsonGet(*data_, "list");
    for (int i = 1; i <= kOffers; ++i) {
        const std::string name = "btn" + std::to_string(i);
        kit::setText(engine::ui::findWidget(widget(name), "diamond"), jsonStr(jsonGet(offers, static_cast<size_t>(i - 1)), "price"));
        onClick(name, [i](TwistEggLayer& me) { me.buy(i); });
    }
    // Added before the router adds the machine at 10, so it lies above it.
    if (twistegg::pending(*data_)) openDouble(data_, kPendingZ);
    update_rune();
}

// Shows before it counts, so with a cd of 90 the label first reads 90 while remaining_ is already
// 89.
void TwistEggLayer::tick() {
    kit::setText(widget("cd_lbl"), kit::countdownText(remaining_));
    --remaining_;
}

void TwistEggLayer::update_rune() {
    const json& jade = jsonGet(*data_, "jade");
    for (int i = 1; i <= 3; ++i) kit::setText(widget("rune" + std::to_string(i)), jsonStr(jade, std::to_string(i)));
}

void TwistEggLayer::buy(int offer) {
    if (closing() || buying_ || offer < 1 || offer > kOffers) return;
    // Blocks further buys until the second callback below clears it. Both callbacks hold the layer
    // weakly, as an answer may come after it is gone.
    buying_ = true;
    const json& id = jsonGet(jsonGet(jsonGet(*data_, "list"), static_cast<size_t>(offer - 1)), "id");
    std::weak_ptr<TwistEggLayer> w = weak();
    draws::sendForEveryReply(
        "jadegacha_act", {{"id", id}},
        [w](const json& reply) {
            if (auto me = w.lock()) me->bought(reply);
        },
        [w] {
            if (auto me = w.lock()) me->buying_ = false;
        });
}

void TwistEggLayer::bought(const json& reply) {
    if (closing()) return;
    const long long status = jsonInt(reply, "status");
    if (status == 1) {
        kit::fireTotals(reply, {.gold = "gold"});
        // A copy, since the reply is only borrowed here; status 2 hands over data_ itself.
        openDouble(std::make_shared<json>(reply), kDoubleZ);
        return;
    }
    kit::showHint(kit::refusalText(reply, "msg"), kHintZ);
    if (status == 2) openDouble(data_, kReopenZ);
}

void TwistEggLayer::openDouble(std::shared_ptr<json> handed, int z) {
    // The record is put down before the double screen is created, so it is there from the screen's
    // first step.
    if (Global::dataMgr) Global::dataMgr->put(kHandOver, std::move(handed));
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    scene->addChild(TwistDoubleLayer::create(shared()), z);
}
