/*
 * Shows one mine, counts its time down and carries out the action its status allows. The labels,
 * the state of the action button and the countdown are all set up once from the mine's entry.
 * Acting either closes the dialog and hands the entry to the field, or opens a confirmation whose
 * event returns through Global::baseMgr to giveUpMine. The field is held weakly, so every use
 * first checks that it still exists.
 */
#include "dialog/MineDialog.h"

#include "base/Global.h"
#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/KillMessageDialog.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/ui/Text.h"
#include "manager/BaseManager.h"
#include "map/MineMapLayer.h"
#include "tool/CommonTool.h"

namespace {

using engine::ui::Text;

// Lets tick find and stop the countdown among the dialog's actions.
constexpr int kCountdownTag = 4242;

std::string line(const char* key, const std::string& value) { return STRING.text(key) + STRING.text("colon") + value; }

}  // namespace

void MineDialog::init(const std::shared_ptr<MineMapLayer>& field, const json& mine) {
    parent = field;
    mineNode = mine.is_object() ? mine : json::object();
    time_ = jsonNum(mineNode, "time");
    addChild(KillMessageDialog::create(), 0);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    fill();
    CommonTool::FadeIn(root);
    onClick("Button_18", [](MineDialog& me) { me.close(); });
    // Quiet because act plays the click itself, and only after it knows that the button is live.
    onClick("Button_3", [](MineDialog& me) { me.act(); }, kit::Quiet);
}

void MineDialog::fill() {
    const json& m = mineNode;
    // A null nickname means that nobody holds the mine; the holder label then shows ID_14 and the
    // holder's silver "0".
    const bool held = !jsonGet(m, "nickname").is_null();
    auto set = [this](const char* name, const std::string& text) {
        if (auto* t = widget<Text>(name)) t->setString(text);
    };
    set("Label_9_0", line("ID_97", jsonStr(m, "silver")));
    set("Label_9_1", line("ID_98", held ? "Lv." + jsonStr(m, "level") + jsonStr(m, "nickname") : STRING.text("ID_14")));
    set("Label_9_2", line("king", jsonGet(m, "country").is_null() ? STRING.text("ID_14") : jsonStr(m, "country")));
    set("Label_9_3", line("ID_99", held ? jsonStr(m, "get_silver") : "0"));
    set("Label_9", line("ID_100", time_ > 0 ? CommonTool::secondTotime(static_cast<long long>(time_)).first : "0"));

    const long long status = jsonInt(m, "status");
    // Stays in place for status 2 once no time is left, as well as for statuses without a hint of
    // their own.
    std::string hint = STRING.text("ID_101");
    if (status == 1) hint = STRING.text("loot_mine_hint");
    if (status == 2 && time_ > 0) hint = STRING.text("give_up_mine_hint");
    set("Label_6_0", hint);
    // An empty caption clears the label instead of being looked up as a string key.
    const char* caption = mine::actionCaption(status, time_);
    set("Label_4", *caption ? STRING.text(caption) : "");

    auto field = parent.lock();
    // False when the field has gone. act tests this flag again, so it governs both the look of the
    // button and its effect.
    bClick = field && mine::actionLive(jsonGet(field->data(), "log"), m);
    if (auto* button = widget("Button_3")) button->setVisible(bClick);

    if (time_ > 0) {
        // The first tick comes after a full second, so the label filled above keeps its starting
        // value until then.
        auto countdown = engine::RepeatForever::create(engine::Sequence::create(
            {engine::DelayTime::create(1), engine::CallFunc::create([this] { tick(); })}));
        countdown->setTag(kCountdownTag);
        runAction(countdown);
    }
}

void MineDialog::tick() {
    time_ -= 1;
    auto* label = widget<Text>("Label_9");
    if (time_ > 0) {
        if (label) label->setString(line("ID_100", CommonTool::secondTotime(static_cast<long long>(time_)).first));
        return;
    }
    // A fractional time can step below zero, as 0.5 becomes -0.5, so it is set to exactly 0 for
    // timeLeft and act.
    time_ = 0;
    if (label) label->setString(line("ID_100", "0"));
    stopActionByTag(kCountdownTag);
}

void MineDialog::act() {
    // A hidden button still takes taps over its place.
    auto* button = widget("Button_3");
    if (!bClick || !button || !button->isVisible()) return;
    kit::playClick();
    auto field = parent.lock();
    if (!field) return;
    const long long status = jsonInt(mineNode, "status");
    if (status == 0 || status == 1) {
        // Needed because mineNode is a member and is still read after removeFromParent, which may
        // drop the last other reference to the dialog.
        auto keep = shared();
        removeFromParent();
        if (status == 0)
            field->kaicai(mineNode);
        else
            field->qinagGong(mineNode);
        return;
    }
    // Nothing is given up yet: the confirmation is given kGiveUpEvent, which onEnter has bound to
    // giveUpMine. Once the countdown has reached 0 a tap does nothing here.
    if (status == 2 && time_ > 0) {
        auto confirm = ConfirmDialog::create(STRING.text("ID_104"));
        confirm->setFunc(STRING.text("confirm"), kGiveUpEvent);
        if (engine::Scene* scene = engine::Director::instance().getRunningScene()) scene->addChild(confirm, kConfirmZ);
    }
}

void MineDialog::giveUpMine() {
    if (auto field = parent.lock()) field->fangqi();
    close();
}

void MineDialog::close() {
    if (!beginClose()) return;
    CommonTool::FadeOutAndRemove(this);
}

void MineDialog::onEnter() {
    Screen::onEnter();
    // Marks a pop-up as open on the field; onExit clears the mark.
    if (auto field = parent.lock()) field->Dialog = true;
    if (Global::baseMgr) Global::baseMgr->registerFn(kGiveUpEvent, shared(), &MineDialog::giveUpMine);
}

void MineDialog::onExit() {
    // Only while it is still this pop-up's: a newer pop-up may have taken the name.
    if (Global::baseMgr) Global::baseMgr->unRegisterFn(kGiveUpEvent, this);
    if (auto field = parent.lock()) field->Dialog = false;
    Screen::onExit();
}
