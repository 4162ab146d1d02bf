// Overseas trade as the veteran (uid 60001, a member of nation 12) meets it: the hub opened by
// its router key over the in-process server answering from the sample world, and the pop-ups
// opened from it.
#pragma once

#include <string>

#include "country/NationFixture.h"

#include "engine/ui/Button.h"
#include "ui/oversea/OverSeaLayer.h"

namespace overseaTest {

using namespace nationTest;

inline const std::string kSea = "OverSeaLayer";
inline const std::string kShips = kSea + "/ship_layer/";

class OverSeaFixture : public NationFixture {
protected:
    // The sample world's reply, as an object to change.
    static json world(const std::string& file) { return json::parse(fixtures::read("world/" + file)); }
    static json opening(json changes = json::object()) {
        json reply = world("overseastrade/index.json");
        reply["get"] = 0;  // no announcement unless a case asks for one
        for (auto& [k, v] : changes.items()) reply[k] = v;
        return reply;
    }
    OverSeaLayer* open(const json& reply = opening()) {
        setLevel(200, 12);
        (*gameData.HERO_INFO)["uid"] = 60001;
        afresh({"updataGold", "updataSilver"});
        server->clearReplies();
        server->setReply("overseastrade", "index", reply.dump());
        openKey("fu_43");
        server->clearRequests();
        return sea();
    }
    OverSeaLayer* sea() const { return dynamic_cast<OverSeaLayer*>(node(kSea)); }
    // Lit: shown bright and taking touches.
    bool lit(const std::string& path) const {
        auto* w = dynamic_cast<engine::ui::Widget*>(node(path));
        return w && w->isVisible() && w->isBright() && w->isTouchEnabled();
    }
    // The confirmation closed by its own close button.
    void dismiss(const std::string& name) { tapPath(name + "/confirm_bg/menu/close_btn"); }
    // The server's answer to c/m: the reply, or the fault when there is one.
    void answer(const std::string& c, const std::string& m, const std::string& reply,
                standin::Fault fault = standin::Fault::None) {
        if (fault == standin::Fault::None) {
            server->setReply(c, m, reply);
            return;
        }
        standin::FaultSpec spec;
        spec.kind = fault;
        server->setFault(c, m, spec);
    }
};

}  // namespace overseaTest
