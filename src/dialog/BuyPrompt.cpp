#include "dialog/BuyPrompt.h"

#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/DialogServices.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "manager/BaseManager.h"

const std::vector<BuyPromptRule>& buyPromptRules() {
    static const std::vector<BuyPromptRule> rules = {
        {"no_gold", false, "buy_diamond", "add_gold"},
        {"no_act", true, "buy_act", "add_power"},
        {"silver_not_enough", false, "buy_silver", "add_silver"},
    };
    return rules;
}

const BuyPromptRule* findBuyPrompt(const std::string& message) {
    if (message.empty()) return nullptr;
    for (const BuyPromptRule& rule : buyPromptRules()) {
        std::string key = STRING.text(rule.textKey);
        // An empty text would be found in every message.
        if (key.empty()) continue;
        if (rule.exact ? message == key : message.find(key) != std::string::npos) return &rule;
    }
    return nullptr;
}

std::shared_ptr<ConfirmDialog> showBuyPrompt(const BuyPromptRule& rule) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) {
        engine::log("HintDialog: no running scene for the buy prompt " + std::string(rule.promptKey));
        return nullptr;
    }
    auto dialog = ConfirmDialog::create(STRING.text(rule.promptKey));
    scene->addChild(dialog, kBuyPromptZ);
    dialog->setFunc(STRING.text("confirm"), "buy_shop");
    if (BaseManager* events = dialogServices().events) {
        std::string routerKey = rule.routerKey;
        events->registerFn("buy_shop", [routerKey] {
            if (dialogServices().openui)
                dialogServices().openui(routerKey);
            else
                engine::log("HintDialog: no screen router to open " + routerKey);
        });
    }
    return dialog;
}
