// The hall's office button: the king's abdication, and promotion or usurpation for every other
// post, the latter through a duel that the battle scene plays.
#include "ui/country/CountryLayer.h"

#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/DialogServices.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "net/HttpMessage.h"

using kit::setText;

namespace {

constexpr const char* kMembers = "country_member_layer";
constexpr int kConfirmZ = 20;
// The badge is added to the hall and a confirm to the scene, so this value and kConfirmZ are not
// weighed against each other; each orders a node among its own siblings.
constexpr int kBadgeZ = 30;
constexpr float kBadgeFade = 1.0f;

// The same code reads differently per request: -3 is treason_fail when asking about an abdication
// but update_country_info_fail when carrying it out, so the tables can't be merged.
constexpr kit::Refusal kMakeWayInfo[] = {{2, {"lv_not_enough"}}, {-2, {"get_country_info_fail"}}, {-3, {"treason_fail"}}};
constexpr kit::Refusal kMakeWay[] = {{2, {"lv_not_enough"}}, {-2, {"get_member_info_fail"}},
                                     {-3, {"update_country_info_fail"}}, {-4, {"get_country_member_fail"}}};
constexpr kit::Refusal kUsurpInfo[] = {{-1, {"contribute_not_enough"}}, {2, {"you_are_king"}}, {3, {"lv_not_enough"}}};
// Serves both usurp and usurpFight, which send the same request key. Here -1 gives
// get_member_info_fail, while in kUsurpInfo it gives contribute_not_enough.
constexpr kit::Refusal kUsurp[] = {{2, {"you_are_king"}},           {3, {"lv_not_enough"}},
                                   {-1, {"get_member_info_fail"}},  {-2, {"contribute_not_enough"}},
                                   {-3, {"challenge_fail"}},        {-4, {"get_member_info_fail"}},
                                   {-5, {"get_mate_info_fail"}},    {-6, {"add_battle_report_fail"}}};

// With no running scene the dialog is still returned, only without a parent, so callers can set
// its buttons without a separate branch.
std::shared_ptr<ConfirmDialog> confirmOnScene(const std::string& text, const char* name) {
    auto confirm = ConfirmDialog::create(text);
    confirm->setName(name);
    if (engine::Scene* scene = engine::Director::instance().getRunningScene()) scene->addChild(confirm, kConfirmZ);
    return confirm;
}

// The member rows and own standing a reply carries; what it lacks stays as it was.
void takeMembers(json& data, const json& reply) {
    // Storing by key needs an object, so any other kind of value gives way to an empty one first.
    if (!data.is_object()) data = json::object();
    for (const char* f : {"list", "info"})
        if (jsonHas(reply, f)) data[f] = reply[f];
}

}  // namespace

// Label and state both come from countryRules::office applied to the player's own info, so the
// button is out of date after info changes until this runs again. Without the button in the panel
// it does nothing.
void CountryLayer::setOfficeButton() {
    engine::Node* button = inPanel(kMembers, "usurp_btn");
    if (!button) return;
    const countryRules::Office o = countryRules::office(jsonGet(data_, "info"));
    setText(engine::ui::findWidget(button, "text"), STRING.text(o.label));
    if (auto* w = dynamic_cast<engine::ui::Widget*>(button)) {
        w->setBright(o.open);
        w->setEnabled(o.open);
    }
}

void CountryLayer::tapOffice() {
    // The rule is worked out again from the current data rather than read off the button, so a tap
    // on a button drawn from older data is dropped.
    if (!countryRules::office(jsonGet(data_, "info")).open) return;
    kit::playClick();
    if (countryRules::ownJob(data_) == 1)
        askMakeWay();
    else
        askUsurp();
}

// --- abdication ---

void CountryLayer::askMakeWay() {
    // First of two steps: this reply only supplies the names for the question, and the post
    // changes hands through makeWay once the player confirms.
    request({.key = "country_get_make_way_info", .refusals = kMakeWayInfo}, [](CountryLayer& me, const json& reply) {
        const json& info = jsonGet(reply, "info");
        auto confirm = confirmOnScene(
            StringTable::fill(STRING.text("make_way_sure"), {jsonStr(info, "job_name"), jsonStr(info, "nickname")}),
            "make_way_confirm");
        // The dialog is given its action as a name, so the string registered here and the one
        // passed to setFunc must stay equal.
        if (Global::baseMgr) Global::baseMgr->registerFn("make_way", me.shared(), [](CountryLayer& hall) { hall.makeWay(); });
        confirm->setFunc(STRING.text("confirm"), "make_way");
    });
}

void CountryLayer::makeWay() {
    request({.key = "country_make_way", .refusals = kMakeWay}, [](CountryLayer& me, const json& reply) {
        if (jsonHas(reply, "list")) me.data_["list"] = reply["list"];
        json& info = me.data_["info"];
        if (!info.is_object()) info = json::object();
        // Only job and rank are merged, so the other fields of the player's info survive.
        // takeMembers, by contrast, replaces info whole.
        const json& given = jsonGet(reply, "info");
        if (jsonHas(given, "job")) info["job"] = jsonToInt(given["job"]);
        if (jsonHas(given, "rank")) info["rank"] = given["rank"];
        me.update_country_member();
    });
}

// --- usurpation and promotion ---

void CountryLayer::askUsurp() {
    request({.key = "country_get_usurp_info", .refusals = kUsurpInfo}, [](CountryLayer& me, const json& reply) {
        // Job 2 gets the word for usurping and other jobs the word for promotion; job 1 was
        // already sent to askMakeWay by tapOffice.
        const std::string action = STRING.text(countryRules::ownJob(me.data_) == 2 ? "usurp" : "promotion");
        const json& info = jsonGet(reply, "info");
        // Kept for usurpFight, which has to add the post's name to the battle report after this
        // reply is gone.
        me.usurpJobName_ = jsonGet(info, "job_name");
        const long long type = jsonInt(reply, "type");
        const std::string post = jsonStr(info, "job_name");
        std::string text;
        // Type 1 asks about a plain take-over and puts the action word last; type 2 names the
        // holder to be fought and puts it first. Another type opens no dialog.
        if (type == 1)
            text = StringTable::fill(STRING.text("usurp1_sure"), {post}) + action;
        else if (type == 2)
            text = action + StringTable::fill(STRING.text("usurp2_sure"), {post, jsonStr(info, "nickname")});
        else
            return;
        auto confirm = confirmOnScene(text, "usurp_confirm");
        // Both outcomes are registered whichever type came; the name given to setFunc below
        // decides which one the confirm button runs.
        if (Global::baseMgr) {
            Global::baseMgr->registerFn("usurp", me.shared(), [](CountryLayer& hall) { hall.usurp(); });
            Global::baseMgr->registerFn("usurp_fight", me.shared(), [](CountryLayer& hall) { hall.usurpFight(); });
        }
        if (type == 1) {
            confirm->setFunc(action, "usurp");
            confirm->setCloselbl(STRING.text("later"));
        } else {
            confirm->setFunc(STRING.text("duel"), "usurp_fight");
            confirm->setCloselbl(STRING.text("retreat"));
        }
    });
}

void CountryLayer::usurp() {
    // A duel before may have left its battle type on the shared row: a take-over goes without.
    if (Global::netMgr) Global::netMgr->get("country_usurp").clear("mybattle_type");
    request({.key = "country_usurp", .refusals = kUsurp}, [](CountryLayer& me, const json& reply) {
        takeMembers(me.data_, reply);
        me.update_country_member();
    });
}

// Sends the take-over request with mybattle_type added. The member rows are not redrawn here: the
// reply waits in combatFinish_ until updataLayer applies it.
void CountryLayer::usurpFight() {
    request({.key = "country_usurp", .fields = {{"mybattle_type", "country_usurp"}}, .refusals = kUsurp},
            [](CountryLayer& me, const json& reply) {
        // The post's name goes into a copy, so combatFinish_ keeps the reply as it came.
        json report = reply;
        report["job_name"] = me.usurpJobName_;
        me.combatFinish_ = reply;
        gameData.COMBAT_UPDATA_LAYER = me.shared();
        // Holds a strong reference until this callback returns, so the hall outlives the
        // playBattle call even if its other owners let go of it meanwhile.
        auto keep = me.shared();
        if (Global::uiMgr) Global::uiMgr->playBattle(report);
    });
}

// Ignores its argument and works from combatFinish_, so it depends on usurpFight having stored a
// reply. The members are merged before the redraw, otherwise the rows would still show the
// standing before the duel.
void CountryLayer::updataLayer(const json&) {
    kit::loadSheet(kFiles.sheet);
    takeMembers(data_, combatFinish_);
    update_country_member();
    // The result sits in the same info object as the player's standing: a win of 1 shows the
    // success picture, 0 the fail one.
    const bool won = jsonNum(jsonGet(combatFinish_, "info"), "win") > 0;
    auto badge = dialogkit::picture(won ? "countrypop_success.png" : "countrypop_fail.png");
    badge->setName("duel_badge");
    badge->setPosition(APP_DATA.APP_WIDTH / 2.f, APP_DATA.APP_HEIGHT / 2.f);
    addChild(badge, kBadgeZ);
    // The badge runs this action, so a strong pointer to the badge inside it would form a cycle;
    // the weak one avoids that. The fade comes first in the sequence, and removal follows when it
    // ends.
    badge->runAction(engine::Sequence::create(
        {engine::FadeOut::create(kBadgeFade), engine::CallFunc::create([b = std::weak_ptr<engine::Node>(badge)] {
             if (auto node = b.lock()) node->removeFromParent();
         })}));
}
