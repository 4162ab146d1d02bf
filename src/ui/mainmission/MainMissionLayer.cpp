/*
 * Shows the quest list in a popup, and lets each row either jump to another screen or claim a
 * reward. The quest functions decide the rows, labels and jump targets from plain data; the layer
 * draws them and acts on presses. Everything is read from the cached record in data_, and a claim
 * replaces its list and rebuilds the rows. A separate blocker node sits on the running scene, so
 * closing and leaving must each take care of it as well as the layer.
 */
#include "ui/mainmission/MainMissionLayer.h"

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/StringTable.h"
#include "dialog/HintDialog.h"
#include "dialog/KillMessageDialog.h"
#include "dialog/PopupParts.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "guide/GuideTables.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "tool/Totals.h"

using kit::kHintZ;

using engine::ui::findWidget;
using kit::setText;
using kit::show;

namespace quest {

// Relies on the main quests (type 1) standing first in the list, since the side header goes in at
// index mains. With 2 main quests and 1 side quest the rows are header 1, quests 0 and 1, header
// 2, quest 2.
std::vector<Row> rows(const json& list) {
    const auto all = jsonList(list);
    size_t mains = 0;
    for (const json& q : all)
        if (jsonInt(q, "type") == 1) ++mains;
    std::vector<Row> out;
    if (mains > 0) out.push_back({1, 0});
    for (size_t i = 0; i < all.size(); ++i) {
        if (i == mains) out.push_back({2, 0});
        out.push_back({0, i});
    }
    // Without side quests the loop ends before it reaches index mains, so the side header is added
    // here. An empty list therefore still gives that one row.
    if (mains == all.size()) out.push_back({2, 0});
    return out;
}

// The key is what go hands to openui. Type 20 has no key but is greyed, while an unknown type has
// no key and is not greyed, which go answers with an error hint.
Jump jump(long long taskType) {
    switch (taskType) {
        case 1: return {"mainTaskBack"};
        case 2: return {"fu_8"};
        case 3: return {"fu_48"};
        case 4: return {"fu_9"};
        case 5: case 6: return {"fu_7"};
        case 7: return {"fu_54"};
        case 8: case 9: return {"fu_64"};
        case 10: return {"fu_36"};
        case 11: return {"fu_40"};
        case 12: case 13: return {"fu_39"};
        case 14: return {"fu_43"};
        case 15: case 16: return {"fu_10"};
        case 17: case 18: return {"fu_44"};
        case 19: return {"fu_52"};
        case 20: return {nullptr, true};
        default: return {};
    }
}

// A missing status reads as -1 and falls to the default: an empty label and no action. Greying
// applies only at status 0, so a finished quest of type 20 can still be claimed.
Button button(const json& q) {
    switch (jsonInt(q, "status", -1)) {
        case 0:
            if (jump(jsonInt(q, "task_type")).greyed) return {"no_complete", false, Action::None};
            return {"go", true, Action::Go};
        case 1: return {"complete", true, Action::Claim};
        default: return {nullptr, true, Action::None};
    }
}

std::string rewardPicture(long long code) {
    static const char* const pictures[] = {"diamond", "silver", "act", "rune1", "rune2", "rune3",
                                           "practicepop_ft", "original_soul", "prestige_icon"};
    // The code is checked before it is used as an index: 1 gives diamond.png, 9 gives
    // prestige_icon.png.
    if (code < 1 || code > 9) return {};
    return std::string(pictures[code - 1]) + ".png";
}

}  // namespace quest

namespace {

const json& firstReward(const json& record) {
    // The result refers into record itself, so it must not be used after record is gone or its
    // rewards are replaced. With no rewards it is the shared null.
    const auto rewards = jsonList(record, "reward");
    return rewards.empty() ? jsonNull() : rewards.front().get();
}

// A place past the end gives the shared null, so a caller holding an old place reads empty values
// instead of running off the list.
const json& questAt(const json& data, size_t place) {
    const auto all = jsonList(data, "list");
    return place < all.size() ? all[place].get() : jsonNull();
}

}  // namespace

void MainMissionLayer::init() {
    setName(typeName());
    data_ = kit::cachedRecord(kFiles.cacheKey);
    if (engine::Scene* scene = engine::Director::instance().getRunningScene()) {
        // The blocker is a child of the scene, not of this layer, so removing the layer does not
        // remove it. Only a weak pointer is kept, for close and onExit to take it down.
        auto blocker = KillMessageDialog::create();
        blocker->setName("quest_blocker");
        scene->addChild(blocker, kZ);
        CommonTool::KillFadeIn(blocker.get());
        blocker_ = blocker;
    }
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(APP_DATA.COMBAT_PATH + kFiles.sheet);

    auto panel = engine::Sprite::createWithSpriteFrameName("pop_bg_cube.png");
    panel->setName("quest_panel");
    panel->setPosition({568, 384});
    const engine::Size size = panel->getContentSize();
    // Stretches the picture to 720 by 560 whatever its own size; an empty size is skipped to avoid
    // dividing by zero.
    if (size.width > 0 && size.height > 0) panel->setScale(kPanelWidth / size.width, kPanelHeight / size.height);
    addChild(panel);
    auto flag = engine::Sprite::createWithSpriteFrameName("missionpop_flag.png");
    flag->setName("quest_flag");
    flag->setPosition({568, 384 + kPanelHeight / 2});
    addChild(flag, 2);
    auto close = engine::ui::Button::create("btn_close_0.png", "btn_close_1.png", "", engine::ui::TextureResType::Plist);
    close->setName("quest_close");
    // The panel's top right corner: 568 + 360 = 928 across and 384 + 280 = 664 up.
    close->setPosition({568 + kPanelWidth / 2, 384 + kPanelHeight / 2});
    close->addClickEventListener([w = weak()](engine::ui::Widget*) {
        if (auto me = w.lock()) {
            kit::playClick();
            me->close();
        }
    });
    addChild(close, 3);

    updata_list();
    CommonTool::FadeIn(this);
}

// Builds the whole list anew, at first showing and after each claim. The old list is removed
// first, as list_ is a plain pointer to the one on screen. Order 1 puts the new list above the
// panel and below the flag and close button.
void MainMissionLayer::updata_list() {
    if (list_) list_->removeFromParent();
    auto list = engine::ui::ListView::create();
    list->setName("quest_list");
    list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    list->setBounceEnabled(false);
    list->setContentSize({kListWidth, kListHeight});
    list->setAnchorPoint({0.5f, 0.5f});
    list->setPosition({568, 384});
    list_ = list.get();
    addChild(list, 1);

    const std::vector<quest::Row> rows = quest::rows(jsonGet(*data_, "list"));
    kit::fillList<quest::Row>(
        *list, typeName(), [](const quest::Row& r) -> const kit::RowKind& { return r.header ? kHeader : kQuest; }, rows,
        [this](engine::ui::Widget& row, const quest::Row& r, size_t) {
            if (r.header)
                setText(findWidget(&row, "header_lbl"), STRING.text("mission_title", r.header));
            else
                fillQuest(row, r.quest);
        });
    list->jumpToTop();
}

void MainMissionLayer::fillQuest(engine::ui::Widget& row, size_t place) {
    const json& q = questAt(*data_, place);
    setText(findWidget(&row, "target_lbl"), STRING.text("target") + jsonStr(q, "name"));
    setText(findWidget(&row, "reward_lbl"), STRING.text("get_reward"));
    // Only the first reward of a quest is shown, even if the record carries more.
    const json& reward = firstReward(q);
    const std::string picture = quest::rewardPicture(jsonInt(reward, "type"));
    show(findWidget(&row, "reward_pic"), !picture.empty());
    if (!picture.empty()) kit::setFrame(findWidget(&row, "reward_pic"), picture);
    setText(findWidget(&row, "reward_num"), "x" + jsonStr(reward, "value"));
    setText(findWidget(&row, "desc_title"), STRING.text("ID_15") + "：");
    setText(findWidget(&row, "desc_lbl"), jsonStr(q, "description"));
    show(findWidget(&row, "done_stamp"), jsonInt(q, "status", -1) == 1);

    auto* button = engine::ui::findWidgetAs<engine::ui::Button>(&row, "quest_btn");
    if (!button) return;
    const quest::Button b = quest::button(q);
    // A null label means no text and must not be passed to the string table.
    button->setTitleText(b.label ? STRING.text(b.label) : std::string());
    button->setEnabled(b.enabled);
    button->setBright(b.enabled);
    switch (b.action) {
        case quest::Action::Go:
            // Type and place are captured as values. A reference to q would point into the cached
            // list, which a claim replaces.
            kit::onCell<MainMissionLayer>(row, "quest_btn", weak(), [type = jsonInt(q, "task_type"), place](MainMissionLayer& me) {
                me.go(type, place);
            });
            break;
        case quest::Action::Claim:
            kit::onCell<MainMissionLayer>(row, "quest_btn", weak(), [id = jsonGet(q, "task_id")](MainMissionLayer& me) {
                me.get_reward(id);
            }, kit::Sound | kit::Latch);
            break;
        case quest::Action::None:
            kit::onCell<MainMissionLayer>(row, "quest_btn", weak(), [](MainMissionLayer&) {});
            break;
    }
}

// The screen closes after any press that gets past the first check, whether or not a jump was
// made.
void MainMissionLayer::go(long long taskType, size_t place) {
    if (closing()) return;
    const quest::Jump j = quest::jump(taskType);
    if (j.key && Global::uiMgr) {
        // Only type 1 passes details along: the quest's level and stage, looked up again by its
        // place in the cached list.
        if (taskType == 1) {
            const json& q = questAt(*data_, place);
            Global::uiMgr->openui(j.key, json{{"type", 1}, {"l", jsonGet(q, "missionlevel")}, {"s", jsonGet(q, "missionstage")}});
        } else {
            Global::uiMgr->openui(j.key);
        }
    } else if (!j.greyed) {
        // Shown for a type without a key, or when there is no UI manager. A greyed type closes
        // without a hint.
        kit::showHint(STRING.text("undefined_error"), kHintZ);
    }
    close();
}

void MainMissionLayer::get_reward(const json& taskId) {
    if (closing()) return;
    static constexpr kit::Refusal kRefusals[] = {{-1, "missionpop_mission_not_found"},
                                                 {-2, "missionpop_uncompleted"},
                                                 {-3, "missionpop_get_mission_reward_fail"},
                                                 {-4, "missionpop_had_received"},
                                                 {-5, "warena_fetch_reward_error"}};
    // After a successful claim the new totals go out first, then the hero info and the reward hint
    // open, and last the list is redrawn and the guide told. The reward shown is the one in the
    // reply, not the one the row displayed.
    request({.key = "get_task_reward", .fields = {{"id", taskId}}, .refusals = kRefusals}, [](MainMissionLayer& me,
                                                                                            const json& reply) {
        totals::fire(reply, {totals::kPower, totals::kSilver, totals::kGold});
        if (Global::uiMgr) Global::uiMgr->openui("hero_info");
        const json& reward = firstReward(reply);
        if (engine::Scene* scene = engine::Director::instance().getRunningScene())
            scene->addChild(HintDialog::createWithTask(quest::rewardPicture(jsonInt(reward, "type")), jsonNum(reward, "value")),
                            kHintZ);
        (*me.data_)["list"] = jsonGet(reply, "list");
        // Must follow the change of the cached list, since the rows are built from data_.
        me.updata_list();
        kit::tellGuide();
    });
}

// beginClose lets only the first call through, so a second press during the fade starts nothing.
// Blocker and layer then fade out side by side, each removed at the end of its own fade.
void MainMissionLayer::close() {
    if (!beginClose()) return;
    if (auto blocker = blocker_.lock())
        CommonTool::FadeOut(blocker.get(), [b = blocker_] {
            if (auto gone = b.lock()) gone->removeFromParent();
        });
    CommonTool::FadeOut(this, [w = weak()] {
        // The layer may have left the scene before the fade ends. Locking also keeps it alive
        // until removeFromParent has returned.
        auto me = w.lock();
        if (!me) return;
        kit::tellGuide();
        me->removeFromParent();
    });
}

void MainMissionLayer::onEnter() {
    kit::Screen<MainMissionLayer>::onEnter();
    listener_ = kit::enterStage(WinID::MainTask, weak(), &MainMissionLayer::touchBegan, &MainMissionLayer::touchMoved,
                                &MainMissionLayer::touchEnded);
}

void MainMissionLayer::onExit() {
    // However the screen goes, its blocker goes with it; another screen's blocker stays.
    if (auto blocker = blocker_.lock()) blocker->removeFromParent();
    // Undoes enterStage with the listener it returned, before the base class handles the exit;
    // onEnter runs the two in the opposite order.
    kit::leaveStage(WinID::MainTask, listener_, kFiles.sheet, kFiles.texture);
    kit::Screen<MainMissionLayer>::onExit();
}
