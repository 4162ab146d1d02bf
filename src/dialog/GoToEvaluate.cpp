/*
 * Shows a prompt whose go button asks the server for a reward, opens the store page when the reply
 * arrives, and then replaces the prompt with a message. init builds the layer and wires both
 * buttons, and go does the rest. waiting_ is set from the moment the request is sent until either
 * of its callbacks runs, and both buttons ignore taps during that time. The handlers hold the
 * prompt weakly and do nothing if it has gone.
 */
#include "dialog/GoToEvaluate.h"

#include <map>

#include "base/Global.h"
#include "base/Screen.h"
#include "commonData/AppData.h"
#include "commonData/StringTable.h"
#include "dialog/CommonDialog.h"
#include "dialog/DialogServices.h"
#include "dialog/KillMessageDialog.h"
#include "dialog/PopupParts.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "net/HttpManager.h"
#include "tool/ExTool.h"

std::string GoToEvaluate::storeLink(const std::string& edition) {
    // Each edition's own listing; the prompt is shown only in the editions of channels 1300 and 1301.
    static const std::map<std::string, std::string> links = {
        {"VINTREL_GRENLO", "https://play.google.com/store/apps/details?id=com.vintrel.grenlo"},
        {"VINTREL_GRENLO2", "https://play.google.com/store/apps/details?id=com.vintrel.grenlo2"},
    };
    auto it = links.find(edition);
    return it == links.end() ? std::string() : it->second;
}

std::shared_ptr<GoToEvaluate> GoToEvaluate::create() {
    auto d = std::make_shared<GoToEvaluate>();
    // init takes weak pointers through self(), so it runs here, once a shared pointer owns the
    // object, and not in a constructor.
    d->init();
    return d;
}

void GoToEvaluate::init() {
    setName("GoToEvaluate");
    auto blocker = KillMessageDialog::create();
    blocker->setName("blocker");
    // Lies at depth 0, beneath the panel at 1 and the buttons at 3.
    addChild(blocker, 0, KillMessageDialog::kTag);
    const engine::Vec2 c = dialogkit::screenCentre();

    auto panel = dialogkit::picture("tishi.png");
    panel->setName("panel");
    panel->setPosition(c);
    addChild(panel, 1);
    auto text = dialogkit::label(STRING.text("go_googleplay"), 25, {400, 200}, engine::TextHAlignment::LEFT);
    text->setName("text");
    text->setAnchorPoint({0, 0.5f});
    text->setPosition(375, 370);
    addChild(text, 2);
    for (int i = 0; i < 5; ++i) {
        auto d = dialogkit::picture("diamond.png");
        d->setName("diamond_" + std::to_string(i + 1));
        // Five diamonds, 60 apart, at x 442 to 682, on the same height as the text.
        d->setPosition(442.0f + 60 * i, 370);
        addChild(d, 2);
    }

    // Both buttons are children of this layer, so strong pointers in their handlers would keep it
    // alive after removal.
    std::weak_ptr<engine::Node> w = self();
    auto close = popup::frameButton("btn_close_0.png", "btn_close_1.png", "btn_close_1.png");
    close->setName("close_btn");
    close->setPosition(770, 495);
    addChild(close, 3);
    close->addClickEventListener([w](engine::ui::Widget*) {
        auto me = std::static_pointer_cast<GoToEvaluate>(w.lock());
        // Closing is refused while a reply is due: the reply handler returns early if the prompt
        // is gone, and the store page would then not open.
        if (!me || me->waiting_) return;
        kit::playClick();
        me->removeFromParent();
    });

    auto goBtn = dialogkit::zhongButton();
    goBtn->setName("go_btn");
    goBtn->setPosition(568, 285);
    addChild(goBtn, 3);
    dialogkit::buttonLabel(*goBtn, STRING.text("go"), 30)->setName("go_label");
    goBtn->addClickEventListener([w](engine::ui::Widget*) {
        auto me = std::static_pointer_cast<GoToEvaluate>(w.lock());
        if (!me || me->waiting_) return;
        kit::playClick();
        me->go();
    });
}

void GoToEvaluate::go() {
    // Without a transport the tap does nothing, and because waiting_ is still false the buttons
    // keep working.
    if (!Global::httpMgr) return;
    waiting_ = true;
    std::weak_ptr<engine::Node> w = self();
    // Every status is read: the store opens and the prompt goes whatever the reply says.
    kit::post(
        {.base = APP_DATA.T2_URL, .c = "clickreward", .m = "index"},
        [w](const json& reply) {
            // This strong pointer also keeps the prompt alive for the rest of the handler, after
            // removeFromParent has taken it off the scene.
            auto me = std::static_pointer_cast<GoToEvaluate>(w.lock());
            if (!me) return;
            me->waiting_ = false;
            const bool granted = jsonNum(reply, "status") == 1;
            // The store page opens whatever the reply says; only a granted reward is announced.
            if (Global::exTool) Global::exTool->openUrl(storeLink(APP_DATA.PACKAGE_CHANNEL));
            // Read before the prompt is removed, since a node without a parent no longer leads to
            // its scene. The message box needs that scene as its parent.
            auto* scene = me->getScene();
            me->removeFromParent();
            if (!granted) {
                // A refused reward shows the reply's own reason as a hint and ends here, without
                // the box.
                kit::showHint(kit::refusalText(reply, "meg"), 20);
                return;
            }
            if (!scene) return;
            auto box = CommonDialog::create(STRING.text("get_50_pingjia"));
            box->setName("pingjia_box");
            // The box's button gets a weak pointer to the box, so that the box does not own itself
            // through its handler.
            std::weak_ptr<engine::Node> wb = box;
            box->setCentreBtn(STRING.text("confirm"), [wb] {
                if (auto b = wb.lock()) b->removeFromParent();
            });
            scene->addChild(box, 10);
        },
        [w] {
            // The transport has shown its failure toast and closed the spinner; the prompt stays.
            if (auto me = std::static_pointer_cast<GoToEvaluate>(w.lock())) me->waiting_ = false;
        });
}
