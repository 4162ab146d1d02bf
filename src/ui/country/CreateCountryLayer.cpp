/*
 * Runs the founding dialog: it shows the price handed in, takes a name and posts `country_create`.
 * The hall is held weakly, and its `Dialog` flag is raised once the layout is bound and lowered on
 * close, on cancel and after a founding. Close fades out and then closes the hall as well, while
 * cancel and a founding remove just this dialog.
 */
#include "ui/country/CreateCountryLayer.h"

#include "base/Global.h"
#include "base/PopScreen.h"
#include "base/SceneKit.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "engine/ui/EditBox.h"
#include "tool/CommonTool.h"
#include "ui/country/CountryLayer.h"

const std::vector<std::string> CreateCountryLayer::kWidgets = {"price", "name_box", "close", "cancle_btn",
                                                               "confirm_btn"};

const kit::Refusal CreateCountryLayer::kRefusals[9] = {
    {3, {"no_gold"}},
    {4, {"lv_not_enough"}},
    {-1, {"name_can_not_be_space"}},
    {-2, {"name_more_than_7"}},
    {-3, {"country_name_is_exist"}},
    {-4, {"create_country_fail"}},
    {-5, {"add_or_update_member_info_fail"}},
    {-6, {"update_member_info_fail"}},
    {-7, {"deduct_gold_fail"}},
};

namespace {
using kit::kHintZ;
}

void CreateCountryLayer::init(const std::shared_ptr<CountryLayer>& hall, const json& price) {
    super_ = hall;
    price_ = price;
    blocker_ = kit::openPopBase(*this, "");
    engine::Node* layout = bind(kFiles.layout, kWidgets);
    // Returning before setHallDialog(true) keeps the hall from being marked as covered by a dialog
    // that has no buttons to clear the mark.
    if (!layout) return;
    engine::Node* root = kit::popRootOf(layout);
    setHallDialog(true);
    kit::setText(widget("price"), jsonToStr(price));
    if (auto* box = widget<engine::ui::EditBox>("name_box")) box->setMaxLength(7);
    onClick("close", [root](CreateCountryLayer& me) {
        if (!me.beginClose()) return;
        std::weak_ptr<CreateCountryLayer> w = me.weak();
        CommonTool::FadeOut(root, [w] {
            // The fade ends later, so the layer is looked up again through the weak pointer and
            // may be gone by then.
            auto me = w.lock();
            if (!me) return;
            me->setHallDialog(false);
            if (auto hall = me->super_.lock()) hall->closeHall();
            me->removeFromParent();
        });
    });
    onClick("cancle_btn", [](CreateCountryLayer& me) {
        if (!me.beginClose()) return;
        me.setHallDialog(false);
        me.removeFromParent();
    });
    onClick("confirm_btn", [](CreateCountryLayer& me) { me.found(); }, kit::Sound | kit::Latch);
}

void CreateCountryLayer::setHallDialog(bool on) {
    if (auto hall = super_.lock()) hall->Dialog = on;
}

void CreateCountryLayer::found() {
    if (closing()) return;
    auto* box = widget<engine::ui::EditBox>("name_box");
    request({.key = "country_create", .fields = {{"confirm", 1}, {"name", box ? box->getText() : ""}},
             .refusals = kRefusals},
            [](CreateCountryLayer& me, const json& reply) {
        // The hero record takes the new country only when the reply carries an id; otherwise its
        // old value stays.
        const json& id = jsonGet(jsonGet(reply, "country"), "id");
        if (gameData.HERO_INFO && gameData.HERO_INFO->is_object() && !id.is_null()) (*gameData.HERO_INFO)["country"] = id;
        kit::showHint(STRING.text("create_country_success"), kHintZ);
        kit::fireTotals(reply, {.gold = "gold"});
        if (auto hall = me.super_.lock()) {
            // The hall's record is replaced by the whole reply first, so that
            // update_country_member runs on the new nation.
            hall->data() = reply;
            hall->update_country_member();
        }
        // Comes after the results are applied, so a close already under way skips just the flag
        // and the removal here.
        if (!me.beginClose()) return;
        me.setHallDialog(false);
        me.removeFromParent();
    });
}
