// The top-up, VIP, stamina and salary screens on a plain scene over the main scene's services
// (in-process game server, recording router and native side), with a signed-in session.
#pragma once

#include <string>

#include "common/TestServices.h"
#include "setting/SettingFixture.h"

#include "engine/ui/Button.h"
#include "manager/DataManager.h"
#include "manager/ScreenAdapterManager.h"
#include "splash/SdkData.h"

class VipFixture : public SettingFixture {
protected:
    void SetUp() override {
        SettingFixture::SetUp();
        sdkData = SdkData{};
        gameData.ServerID = "s7";
        gameData.TOKEN_UID = "60001";
        gameData.TOKEN = "tok\"x";
        record({{"nickname", "青龙阿九"}, {"level", 12}, {"act", 86}, {"act_limit", 120}, {"gold", 520}});
        if (!Global::dataMgr) Global::dataMgr = std::make_shared<DataManager>();
    }
    // The harness on a device of that size, fill and crop as the client does it.
    void onDevice(int width, int height) {
        harness.reset();
        harness = harnessOnDevice(width, height);
        harness->runScene(engine::Scene::create());
        harness->step(1.0f / 60);
    }
    // The reply where the router keeps it for the screen.
    void cache(const std::string& key, const std::string& reply) {
        Global::dataMgr->put(key, std::make_shared<json>(json::parse(reply)));
    }
    // The server's answer to c/m: the reply, or the fault when there is one.
    void answer(const std::string& c, const std::string& m, const std::string& reply, standin::Fault fault) {
        if (fault == standin::Fault::None) {
            server->setReply(c, m, reply);
            return;
        }
        standin::FaultSpec spec;
        spec.kind = fault;
        server->setFault(c, m, spec);
    }
    bool visible(const std::string& path) const { return shown(path); }
    std::string title(const std::string& path) const {
        auto* b = dynamic_cast<engine::ui::Button*>(node(path));
        return b ? b->getTitleText() : "<none: " + path + ">";
    }
    bool live(const std::string& path) const {
        auto* b = dynamic_cast<engine::ui::Widget*>(node(path));
        return b && b->isEnabled() && b->isTouchEnabled() && b->isBright();
    }
    std::string hint() const { return labelText("hint_label"); }
};
