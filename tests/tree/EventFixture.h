// The sacred tree, black market and beaten-box screens on a plain scene over the main scene's
// services (in-process game server, recording router), with a signed-in session.
#pragma once

#include <string>
#include <utility>

#include "gift/GiftFixture.h"

#include "dialog/ConfirmDialog.h"
#include "dialog/HintDialog.h"
#include "engine/director/Director.h"

class EventFixture : public GiftFixture {
protected:
    void SetUp() override {
        GiftFixture::SetUp();
        record({{"uid", 60001}, {"nickname", "青龙阿九"}, {"level", 12}, {"act", 86}, {"silver", 125000}, {"gold", 520}});
    }
    // The HUD's handlers, storing the totals in the player record as the HUD does.
    void storeTotals() {
        const std::pair<const char*, const char*> events[] = {{"updataPower", "act"}, {"updataSilver", "silver"}, {"updataGold", "gold"}};
        for (const auto& e : events) {
            const std::string field = e.second;
            Global::baseMgr->registerFn(e.first, [this, field, name = std::string(e.first)](const json* arg) {
                fired[name].push_back(arg ? *arg : json());
                if (arg && gameData.HERO_INFO) (*gameData.HERO_INFO)[field] = *arg;
            });
        }
    }
    // The texts of every hint toast on the scene, and of the buy prompts a hint about missing
    // diamonds brings up in its place.
    std::string hints() const {
        std::string all;
        for (const engine::NodePtr& child : harness->scene()->getChildren()) {
            if (auto* h = dynamic_cast<HintDialog*>(child.get()); h && h->label) all += h->label->getString() + "|";
            if (auto* prompt = dynamic_cast<ConfirmDialog*>(child.get()))
                if (auto* text = dynamic_cast<engine::Label*>(harness->find("content", prompt))) all += text->getString() + "|";
        }
        return all;
    }
    // The buy prompts gone, as their close does.
    void closePrompts() {
        std::vector<engine::NodePtr> prompts;
        for (const engine::NodePtr& child : harness->scene()->getChildren())
            if (dynamic_cast<ConfirmDialog*>(child.get())) prompts.push_back(child);
        for (const engine::NodePtr& p : prompts) p->removeFromParent();
        harness->step(1.0f / 60);
    }
    // The request answered normally again after a fault.
    void heal(const std::string& c, const std::string& m, const std::string& reply) {
        server->setFault(c, m, standin::FaultSpec{});
        server->setReply(c, m, reply);
    }
    // The z-order on the scene of what holds the node.
    int sceneZ(const std::string& path) const {
        engine::Node* n = node(path);
        while (n && n->getParent() && n->getParent() != harness->scene()) n = n->getParent();
        return n ? n->getLocalZOrder() : -1000;
    }
    static json fixture(const std::string& path) { return json::parse(fixtures::read("world/" + path)); }
};
