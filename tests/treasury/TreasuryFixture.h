// The nation's treasury, worship, banquet and remonstrance screens as the sample world's veteran
// (uid 60001, VIP 15, a king of nation 12) meets them, over the real router and the in-process
// server.
#pragma once

#include <string>

#include "country/NationFixture.h"

#include "dialog/DropHintLayer.h"
#include "engine/ui/TableView.h"

namespace treasuryTest {

using namespace nationTest;

enum Outcome { Refused, Unreadable, Lost };

class TreasuryFixture : public NationFixture {
protected:
    // Opens the screen of a router key on the reply given for its request (the world's when null).
    void openOn(const std::string& key, const std::string& c, const std::string& m, const json& given = nullptr,
                double vip = 15) {
        setLevel(60, 12);
        (*gameData.HERO_INFO)["uid"] = 60001;
        (*gameData.HERO_INFO)["vip"] = vip;
        afresh({"updataGold", "updataSilver", "updataPower"});
        server->clearReplies();
        reply(c, m, given.is_null() ? worldReply(c, m) : given);
        openKey(key);
        server->clearReplies();
        server->clearRequests();
    }
    // The next reply of that request: refused with `status`, unreadable, or lost on the way.
    void answer(const std::string& c, const std::string& m, Outcome how, int status = 0) {
        server->setFault(c, m, {});
        if (how == Refused) reply(c, m, json{{"status", status}});
        if (how == Unreadable) server->setReply(c, m, notJson());
        if (how == Lost) server->setFault(c, m, {standin::Fault::HttpError, 500});
    }
    size_t fires(const char* event) const {
        auto it = fired.find(event);
        return it == fired.end() ? 0 : it->second.size();
    }
    json lastFired(const char* event) const {
        auto it = fired.find(event);
        return it == fired.end() || it->second.empty() ? json() : it->second.back();
    }
    bool lit(const std::string& path) const { return bright(path); }
    // The rows of a table now built, by name.
    size_t built(const std::string& prefix) const {
        size_t n = 0;
        for (int i = 1; i <= 200; ++i) n += node(prefix + std::to_string(i)) != nullptr;
        return n;
    }
    engine::ui::TableView* tableAt(const std::string& path) const {
        return dynamic_cast<engine::ui::TableView*>(node(path));
    }
    static float scrolled(const engine::ui::TableView& t) {
        return t.getInnerContainerPosition().y - (t.getContentSize().height - t.getInnerContainerSize().height);
    }
    static void scrollTo(engine::ui::TableView& t, float offset) {
        t.setInnerContainerPosition({0, t.getContentSize().height - t.getInnerContainerSize().height + offset});
    }
};

}  // namespace treasuryTest
