/*
 * Builds the result shell of a finished battle, with its veil, shine and up to three landing
 * stars, plus the rows and buttons that finish screens lay over it. The data comes from the report
 * in gameData.COMBAT_INFO. A FinishLayer runs buildShell to load the shell and the rows, fills the
 * rows with showTitle and showColumn, and calls addControls to store the share data and bind the
 * buttons. From there a tap leads to share, replay or confirm, and the last two set COMBAT_CLEAN
 * before the screen is left.
 */
#include "combatFinish/BasicFinishLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "base/Screen.h"
#include "combat/BattleTrace.h"
#include "combat/CombatScene.h"
#include "commonData/AppData.h"
#include "commonData/CombatInfo.h"
#include "commonData/EffectsInfo.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "manager/UIManager.h"
#include "net/HttpManager.h"
#include "tool/CommonTool.h"
#include "tool/JsManager.h"
#include "engine/base/Log.h"

namespace {

using kit::kHintZ;
// Resting points of stars 1 to 3, indexed by k - 1; the landing bursts use the same points.
const engine::Vec2 kSlots[3] = {{438, 580}, {568, 590}, {698, 580}};

engine::Color4B quality(long long q) { return engine::Color4B(CombatInfo().qualityColor(q)); }

}  // namespace

// Returns a reference into the current report, so don't hold it across a change of COMBAT_INFO.
// With no report a static empty object stands in, which keeps the reference valid.
const json& finishReport() {
    static const json empty = json::object();
    return gameData.COMBAT_INFO ? *gameData.COMBAT_INFO : empty;
}
const json& finishInfo() { return jsonGet(finishReport(), "info"); }
long long finishWin() { return jsonInt(finishInfo(), "win"); }

std::string wholeText(const json& value) { return std::to_string(jsonToInt(value)); }

// The web path is used only on H5 and only with a folder: "diamond.png" with "common/" loads
// COMBAT_PATH + "common/diamond.png". A null folder means the atlas picture even on H5. A null
// view is ignored, so callers pass widget lookups straight in.
void finishPicture(engine::ui::ImageView* view, const std::string& name, const char* webFolder) {
    if (!view) return;
    if (APP_DATA.IS_H5 && webFolder)
        view->loadTexture(APP_DATA.COMBAT_PATH + webFolder + name, engine::ui::TextureResType::Local);
    else
        view->loadTexture(name, engine::ui::TextureResType::Plist);
}

// --- the shell ---

std::shared_ptr<BasicFinishLayer> BasicFinishLayer::create() {
    auto layer = std::make_shared<BasicFinishLayer>();
    layer->init();
    return layer;
}

// Values outside 1 to 3 give no stars, which also keeps k - 1 inside kSlots. A win of 4 would
// still get the winning shine, since shinePicture looks only at the sign.
int BasicFinishLayer::starCount(long long win) { return win >= 1 && win <= 3 ? static_cast<int>(win) : 0; }

const char* BasicFinishLayer::shinePicture(long long win) {
    if (win > 0) return "battleend_win_shine.png";
    if (win == 0) return "battleend_equal_shine.png";
    return "battleend_lose_shine.png";
}

void BasicFinishLayer::init() {
    setName(typeName());
    root_ = kit::bindLayout(*this, typeName(), kFiles.layout, kWidgets);
    // Stars and bursts become children of root_, so nothing further can be built without it.
    if (!root_) return;
    if (auto* veil = dynamic_cast<engine::ui::Layout*>(root_)) {
        const engine::Color4B c = APP_DATA.COMBAT_CCC_4;
        // The layout takes colour and opacity separately, so the alpha goes in by its own call.
        veil->setBackGroundColor(engine::Color3B{c.r, c.g, c.b});
        veil->setBackGroundColorOpacity(c.a);
    }
    const long long win = finishWin();
    if (auto* shine = engine::ui::findWidgetAs<engine::ui::ImageView>(root_, "shine")) {
        shine->loadTexture(shinePicture(win), engine::ui::TextureResType::Plist);
        // Half a turn every 3 seconds, a full turn in 6, for as long as the picture exists.
        shine->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.0f, 180)));
    }
    for (int i = 1; i <= 3; ++i)
        finishPicture(engine::ui::findWidgetAs<engine::ui::ImageView>(root_, "star_slot_" + std::to_string(i)),
                      "combat_finish_star_background.png", "webImg/");
    stars_ = starCount(win);
    if (stars_ > 0) startStar(1);
}

// Stars form a chain: each one starts the next when its shrinking ends, and the chain stops once k
// passes stars_. With stars_ = 2, star 1 starts star 2, whose call for star 3 returns at once.
void BasicFinishLayer::startStar(int k) {
    if (k > stars_ || !root_) return;
    auto star = engine::ui::ImageView::create();
    finishPicture(star.get(), "combat_finish_star.png", "webImg/");
    star->setName("star_" + std::to_string(k));
    const engine::Vec2 slot = kSlots[k - 1];
    // The start offset must mirror the MoveBy below: star 1 begins at (388, 630) and moves by (50,
    // -50) to its slot at (438, 580).
    star->setPosition(engine::Vec2{slot.x - 50, slot.y + 50});
    star->setRotation(-180);
    star->setScale(2);
    root_->addChild(star, 3);
    // The actions belong to a star inside this layer, so they hold the layer weakly and do nothing
    // if it is gone.
    std::weak_ptr<BasicFinishLayer> w = std::static_pointer_cast<BasicFinishLayer>(self());
    star->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kStarStep, 1), engine::CallFunc::create([w, k] {
             if (auto me = w.lock()) me->startStar(k + 1);
         })}));
    star->runAction(engine::MoveBy::create(kStarStep, engine::Vec2{50, -50}));
    // From -180 the first turn brings the star upright and the second adds one full spin, so it
    // ends upright after 0.3 s.
    star->runAction(engine::Sequence::create({engine::RotateBy::create(0.1f, 180), engine::RotateBy::create(0.2f, 360)}));
    star->runAction(engine::Sequence::create({engine::DelayTime::create(kStarStep), engine::CallFunc::create([w, k] {
                                                  if (auto me = w.lock()) me->land(k);
                                              })}));
}

void BasicFinishLayer::land(int k) {
    landed_ = k;
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    // The layer to shake is looked up by tag in the running scene. It may be absent; the burst is
    // shown either way.
    engine::NodePtr shaken = scene ? scene->getChildByTag(APP_DATA.BACKGROUND_LAYER_TAG) : nullptr;
    battleTrace("star-land", "k=" + std::to_string(k) + (shaken ? " shake" : ""));
    if (shaken) {
        // The moves are absolute and end at (0, 0), so the shaken layer is expected to rest at the
        // origin. The whole shake lasts 0.25 s.
        shaken->runAction(engine::Sequence::create(
            {engine::MoveTo::create(0.05f, {0, -10}), engine::MoveTo::create(0.05f, {0, 10}),
             engine::MoveTo::create(0.05f, {0, -5}), engine::MoveTo::create(0.05f, {0, 5}),
             engine::MoveTo::create(0.05f, {0, 0})}));
    }
    if (auto burst = EffectsInfo::combatFinishSterEffects()) {
        burst->setName("star_burst_" + std::to_string(k));
        burst->setPosition(kSlots[k - 1]);
        // Order 2 keeps the burst behind its star, which was added at 3.
        root_->addChild(burst, 2);
    }
}

// --- share fields ---

json finishShareFields(const std::vector<std::string>& fields) {
    const json& report = finishReport();
    const json& info = finishInfo();
    json body = json::object();
    auto put = [&body](const char* name, const json& value) {
        // A field without a value is left out.
        if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) return;
        body[name] = value;
    };
    // Some names are read from the report and others from its info part. Both gkID_Force and id
    // are sent as "id", so if a list holds both, the later one with a value wins. An unknown name
    // adds nothing.
    for (const std::string& f : fields) {
        // Written without put, so win is always sent as a number, 0 included.
        if (f == "win") body["win"] = jsonInt(info, "win");
        else if (f == "l") put("l", jsonGet(report, "l"));
        else if (f == "s") put("s", jsonGet(report, "s"));
        else if (f == "gkID_Force") put("id", jsonGet(report, "gkID_Force"));
        else if (f == "id") put("id", jsonGet(info, "id"));
        else if (f == "touid") put("touid", jsonGet(report, "touid"));
        else if (f == "report") put("report", jsonGet(info, "report"));
    }
    return body;
}

// --- the common controls ---

std::weak_ptr<FinishLayer> FinishLayer::weakFinish() { return std::static_pointer_cast<FinishLayer>(self()); }

void FinishLayer::buildShell() {
    setName(typeName());
    shell_ = BasicFinishLayer::create();
    addChild(shell_);
    auto rows = CommonTool::loadLayout(kRows);
    if (rows) {
        // A plain pointer is enough because addChild makes the tree the owner. Rows lie at order
        // 1, above the shell and below the controls at 2.
        rows_ = rows.get();
        addChild(rows, 1);
        // A missing widget is only logged; the methods that fill the rows test each lookup and
        // skip what isn't there.
        for (const std::string& name : engine::ui::missingWidgets(rows_, kRowWidgets))
            engine::log(std::string("screen ") + typeName() + ": layout " + kRows + " has no widget " + name);
    }
}

void FinishLayer::showTitle(const std::string& text) {
    if (auto* title = row<engine::ui::Text>("title_line")) {
        title->setString(text);
        title->setVisible(true);
    }
}

// The side is a name prefix: "a" would fill a_text, a_bar, a_icon and a_amount, each skipped if
// missing. The amount gets its plus sign here, so pass "150" to show "+150". With green false the
// text colour is left as it was.
void FinishLayer::showColumn(const char* side, const std::string& text, const std::string& icon,
                             const char* webFolder, const std::string& amount, float size, bool green) {
    const std::string s = side;
    if (auto* t = row<engine::ui::Text>(s + "_text")) {
        t->setString(text);
        t->setVisible(true);
    }
    if (auto* bar = row<engine::ui::ImageView>(s + "_bar")) {
        finishPicture(bar, "exp_bg.png", "webImg/");
        bar->setVisible(true);
    }
    if (auto* pic = row<engine::ui::ImageView>(s + "_icon")) {
        finishPicture(pic, icon, webFolder);
        pic->setVisible(true);
    }
    if (auto* a = row<engine::ui::Text>(s + "_amount")) {
        a->setString("+" + amount);
        a->setFontSize(size);
        if (green) a->setTextColor(quality(2));
        a->setVisible(true);
    }
}

void FinishLayer::addControls(bool shareCondition, FinishShare share) {
    share_ = std::move(share);
    auto controls = CommonTool::loadLayout(kControls);
    if (!controls) return;
    controls_ = controls.get();
    addChild(controls, 2);
    for (const std::string& name : engine::ui::missingWidgets(controls_, kControlWidgets))
        engine::log(std::string("screen ") + typeName() + ": layout " + kControls + " has no widget " + name);
    auto find = [this](const char* name) { return engine::ui::findWidget(controls_, name); };
    // Sharing needs both the caller's condition and a controller name. Exactly one of share_btn
    // and share_off is meant to show, and shareOffered later reads the button's visibility as the
    // state.
    const bool offered = shareCondition && !share_.controller.empty();
    if (auto* b = find("share_btn")) b->setVisible(offered);
    if (auto* off = find("share_off")) off->setVisible(!offered);
    finishPicture(engine::ui::findWidgetAs<engine::ui::ImageView>(controls_, "diamond"), "diamond.png", "common/");
    if (auto* x2 = engine::ui::findWidgetAs<engine::ui::Text>(controls_, "x2")) x2->setTextColor(quality(4));
    // The tip line: five texts end to end, the second and fourth highlighted.
    float x = 272;
    // Each text starts where the one before ended: widths of 80 and 40 put the first three at 272,
    // 352 and 392. A missing text takes no space.
    for (int i = 1; i <= 5; ++i) {
        auto* tip = engine::ui::findWidgetAs<engine::ui::Text>(controls_, "tip_" + std::to_string(i));
        if (!tip) continue;
        tip->setPositionX(x);
        if (i == 2 || i == 4) tip->setTextColor(quality(6));
        x += tip->getAutoRenderSize().width;
        tip->setVisible(!APP_DATA.IS_H5);
    }
    if (auto* bar = find("tips_bar")) bar->setVisible(!APP_DATA.IS_H5);
    if (auto* plan = find("character_plan")) plan->setVisible(APP_DATA.IS_H5);

    auto bindTap = [this](const char* name, void (FinishLayer::*fn)()) {
        auto* button = engine::ui::findWidgetAs<engine::ui::Widget>(controls_, name);
        if (!button) return;
        // The button sits inside this layer, so a strong pointer in its listener would form a
        // cycle and the layer would never be freed.
        button->addClickEventListener([w = weakFinish(), fn](engine::ui::Widget*) {
            auto me = w.lock();
            if (!me) return;
            kit::playClick();
            ((*me).*fn)();
        });
    };
    bindTap("share_btn", &FinishLayer::share);
    bindTap("replay_btn", &FinishLayer::replay);
    bindTap("confirm_btn", &FinishLayer::confirm);
}

bool FinishLayer::shareOffered() const {
    auto* b = controls_ ? engine::ui::findWidget(controls_, "share_btn") : nullptr;
    return b && b->isVisible();
}

void FinishLayer::share() {
    // Once an answer has hidden the button, further calls end here; the same holds when the
    // controls were never loaded.
    if (!shareOffered()) return;
    std::weak_ptr<FinishLayer> w = weakFinish();
    // On H5 the report's own shareUrl is fetched, and the controller and field list aren't sent.
    if (APP_DATA.IS_H5) {
        const std::string url = jsonStr(finishReport(), "shareUrl");
        if (url.empty() || !Global::httpMgr) {
            battleTrace("share", "none");
            return;
        }
        battleTrace("share", "h5");
        auto wait = kit::openWait();
        Global::httpMgr->http_h5(url, [w, wait](const json& reply) {
            // The spinner is closed before the layer is checked, so it goes away even if the
            // screen was left during the request.
            kit::closeWait(wait);
            if (auto me = w.lock()) me->shareAnswered(reply);
        });
        return;
    }
    if (!Global::httpMgr) return;
    battleTrace("share", share_.controller);
    // Any other status takes the share button away too, without a hint. The transport closes the
    // spinner and shows its own hint on a failure: the button stays.
    kit::post({.base = APP_DATA.T2_URL, .c = share_.controller, .m = "send_to_chat", .fields = finishShareFields(share_.fields)},
              [w](const json& reply) {
                  if (auto me = w.lock()) me->shareAnswered(reply);
              });
}

// Both share routes end here. Whatever the status, the button gives way to share_off; only status
// 1 also shows the hint.
void FinishLayer::shareAnswered(const json& reply) {
    const bool ok = jsonInt(reply, "status") == 1;
    battleTrace("share-reply", ok ? "1" : "refused");
    if (ok) kit::showHint(STRING.text("share_combatInfo_scssce"), kHintZ);
    if (auto* b = engine::ui::findWidget(controls_, "share_btn")) b->setVisible(false);
    if (auto* off = engine::ui::findWidget(controls_, "share_off")) off->setVisible(true);
}

void FinishLayer::replay() {
    // The hook runs first, before the flag and the scene change. COMBAT_INFO isn't touched here,
    // so the new battle scene can read the same report.
    beforeReplay();
    gameData.COMBAT_CLEAN = false;
    battleTrace("replay");
    engine::Director::instance().replaceScene(CombatScene::create());
}

void FinishLayer::confirm() {
    // Set ahead of the branch so that both ways out carry it. On H5 the page's script takes over
    // and leave() isn't called.
    gameData.COMBAT_CLEAN = true;
    if (APP_DATA.IS_H5) {
        battleTrace("confirm", "callJS");
        engine::jsManager().callJS(1);
        return;
    }
    battleTrace("confirm");
    leave();
}

void finishPopToRoot(bool heroInfo) {
    battleTrace("pop-to-root");
    engine::Director::instance().popToRootScene();
    // Opened only on request and only if a UI manager exists, after the return to the root scene
    // has been asked for.
    if (heroInfo && Global::uiMgr) Global::uiMgr->openui("hero_info");
}
