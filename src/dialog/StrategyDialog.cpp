/*
 * Lists battle reports and replays the one whose button is tapped. A successful list reply is
 * stamped with its report kind and given to a new dialog, which fills one slot for each entry. The
 * kind is kept because it decides which request fetches a replay and is sent along with it. The
 * list stays on its scene during a replay, so its sheet is let go on leaving the stage and loaded
 * again on return.
 */
#include "dialog/StrategyDialog.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "dialog/GKInfoDialog.h"
#include "dialog/KillMessageDialog.h"
#include "dialog/PopupParts.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/ui/Text.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"

using kit::kHintZ;

void StrategyDialog::openFromReply(const json& reply, const std::string& kind, int z, int hintZ) {
    if (!reply.is_object() || jsonNum(reply, "status") != 1) {
        kit::showHint(STRING.text("can_not_view_current_report"), hintZ);
        return;
    }
    // A copy, since the reply is const and the kind has to travel inside it to init.
    json list = reply;
    list["mybattle_type"] = kind;
    if (engine::Scene* scene = engine::Director::instance().getRunningScene()) scene->addChild(create(list), z);
}

// Turns a report kind into the two names of its replay request: "tower_get_report_info" gives
// tower and get_report_info. An unknown kind gives an empty c, which watch checks for.
StrategyDialog::Replay StrategyDialog::replayOf(const std::string& kind) {
    if (kind == "map_report_detail") return {"map", "report_detail"};
    if (kind == "tower_get_report_info") return {"tower", "get_report_info"};
    if (kind == "generaltask_get_report") return {"generaltask", "get_report"};
    if (kind == "island_get_report_info") return {"island", "get_report_info"};
    return {};
}

void StrategyDialog::init(const json& reply) {
    kind_ = jsonStr(reply, "mybattle_type");
    addChild(KillMessageDialog::create(), 0);
    CommonTool::KillFadeIn(this);
    kit::loadSheet(kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    reorderChild(root, 5);
    CommonTool::FadeIn(root);
    // All slots start hidden and initPlan shows the ones it fills, so three entries leave only the
    // first three visible.
    for (const std::string& name : kSlotNames)
        if (auto* slot = widget(name)) slot->setVisible(false);
    // Any reply: a list without entries leaves every slot hidden.
    size_t slot = 0;
    for (const json& entry : jsonList(reply, "list")) {
        // Entries beyond the last slot are left out.
        if (slot >= kSlots) break;
        initPlan(slot++, entry);
    }
    onClick("Button_29", [](StrategyDialog& me) { me.close(); });
}

void StrategyDialog::initPlan(size_t slot, const json& entry) {
    if (slot >= kSlots) return;
    engine::Node* box = widget(kSlotNames[slot]);
    if (!box) return;
    box->setVisible(true);
    // Searches inside this slot's box only, because every slot uses the same child names.
    auto text = [box](const char* name, const std::string& value) {
        if (auto* t = engine::ui::findWidgetAs<engine::ui::Text>(box, name)) t->setString(value);
    };
    text("Label_4_0", jsonStr(entry, "nickname"));
    text("Label_4", "Lv." + jsonStr(entry, "level"));
    text("Label_8", STRING.text("ID_126"));
    auto* watchBtn = engine::ui::findWidgetAs<engine::ui::Widget>(box, "Button_7");
    if (!watchBtn) return;
    watchBtn->setVisible(true);
    // Copied into the listener, as the entry belongs to a reply that need not outlive init.
    const json id = jsonGet(entry, "id");
    watchBtn->addClickEventListener([w = weak(), id](engine::ui::Widget*) {
        auto me = w.lock();
        if (!me) return;
        kit::playClick();
        me->watch(id);
    });
}

void StrategyDialog::watch(const json& id) {
    // The closing test matters during the fade-out, when the buttons are still on stage.
    if (busy_ || closing()) return;
    const Replay replay = replayOf(kind_);
    if (replay.c.empty()) {
        engine::log("StrategyDialog: no replay request for report kind '" + kind_ + "'");
        kit::showHint(STRING.text("can_not_view_current_report"), kHintZ);
        return;
    }
    json fields = {{"mybattle_type", kind_}, {"id", id}};
    // Only map reports carry this field, and the flag is read at the moment of the tap.
    if (kind_ == "map_report_detail" && gameData.IS_ELITE_GK) fields["a"] = 2;
    // The request may outlast the dialog, so the callback that clears busy_ first checks that it
    // still exists.
    std::weak_ptr<StrategyDialog> w = weak();
    busy_ = stageRequest(
        w, replay.c, replay.m, std::move(fields),
        [](const json& reply) {
            if (jsonNum(reply, "status") != 1) {
                kit::showHint(STRING.text("can_not_view_current_report"), kHintZ);
                return;
            }
            // A replay: no refresh mark and no stage fields; the list stays open under it.
            if (Global::uiMgr) Global::uiMgr->playBattle(reply);
        },
        [w] {
            if (auto me = w.lock()) me->busy_ = false;
        });
}

void StrategyDialog::close() {
    // A second tap during the fade-out stops here, so the removal is started once.
    if (!beginClose()) return;
    CommonTool::FadeOutAndRemove(this);
}

void StrategyDialog::onEnter() {
    Screen::onEnter();
    // Back from a replay: the sheet was let go when the battle covered the scene.
    kit::loadSheet(kFiles.sheet);
}

void StrategyDialog::onExit() {
    // This also runs when a battle covers the scene, not only on closing, which is why init's load
    // alone would not be enough.
    kit::unloadSheet(kFiles.sheet, "pop/gonglue.png");
    Screen::onExit();
}
