#include "base/Screen.h"

#include "base/Global.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "dialog/HintDialog.h"
#include "dialog/HttpWaitDialog.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/ui/Text.h"
#include "net/HttpManager.h"
#include "tool/CommonTool.h"

namespace kit {

void showHint(const std::string& text, int z) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) {
        engine::log("screen: no running scene for a hint");
        return;
    }
    scene->addChild(HintDialog::create(text), z);
}

std::string refusalText(const json& reply, const char* field) {
    std::string text = jsonStr(reply, field);
    return text.empty() ? STRING.text("undefined_error") : text;
}

void replaceWith(engine::Node* old, const std::shared_ptr<engine::Node>& next, int z) {
    if (!old || !next) return;
    engine::Node* parent = old->getParent();
    if (!parent) parent = engine::Director::instance().getRunningScene();
    if (parent) parent->addChild(next, z);
    old->removeFromParent();
}

std::weak_ptr<engine::Node> openWait() {
    createHttpWaitDialog();
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    return scene ? std::weak_ptr<engine::Node>(scene->self()) : std::weak_ptr<engine::Node>();
}

void closeWait(const std::weak_ptr<engine::Node>& scene) {
    auto owner = scene.lock();
    if (owner && owner.get() == engine::Director::instance().getRunningScene()) removeHttpWaitDialog();
}

engine::Node* bindLayout(engine::Node& owner, const std::string& screen, const std::string& layout,
                         const std::vector<std::string>& widgets) {
    auto root = CommonTool::loadLayout(layout);
    if (!root) {
        engine::log("screen " + screen + ": no layout " + layout);
        return nullptr;
    }
    owner.addChild(root);
    for (const std::string& name : engine::ui::missingWidgets(root.get(), widgets))
        engine::log("screen " + screen + ": layout " + layout + " has no widget " + name);
    return root.get();
}

void playClick() { dialogkit::playClick(); }

bool send(const std::weak_ptr<engine::Node>& owner, Request request, std::function<void(const json&)> onOk,
          std::function<void()> onEnd) {
    if (!Global::httpMgr) {
        engine::log("screen: no transport; " + request.c + "/" + request.m + " not sent");
        return false;
    }
    std::weak_ptr<engine::Node> wait = openWait();
    const char* field = request.refusalField;
    const int z = request.refusalZ;
    // The transport closes the spinner itself when the request fails or the session is lost.
    auto ended = [owner, onEnd] {
        if (!owner.expired() && onEnd) onEnd();
    };
    Global::httpMgr->httpTask(
        request.base, request.c, request.m, std::move(request.fields),
        [owner, wait, field, z, ended, onOk = std::move(onOk)](const json& reply) {
            closeWait(wait);
            auto me = owner.lock();
            if (!me) return;
            ended();
            if (jsonNum(reply, "status") != 1) {
                showHint(refusalText(reply, field), z);
                return;
            }
            if (onOk) onOk(reply);
        },
        false, ended);
    return true;
}

}  // namespace kit
