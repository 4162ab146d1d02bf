// What the tower's and the general task's tests read back besides the hero screens' readers: the
// hints shown, the requests sent and their fields, and an open confirmation's parts.
#pragma once

#include <optional>
#include <string>

#include "hero/HeroFixture.h"

#include "dialog/ConfirmDialog.h"
#include "engine/scene/Label.h"
#include "guide/GuideTables.h"

class ChallengeFixture : public HeroFixture {
protected:
    bool hinted(const std::string& key) const {
        for (const std::string& h : hintTexts())
            if (h == STRING.text(key)) return true;
        return false;
    }
    size_t sent(const char* c, const char* m) const { return server->requestsFor(c, m).size(); }
    // The field of the last request, from the form body (explicit requests) or the query.
    std::string sentField(const char* c, const char* m, const char* name) const {
        auto r = server->requestsFor(c, m);
        if (r.empty()) return "<none>";
        auto f = r.back().form.find(name);
        if (f != r.back().form.end()) return f->second;
        return field(r.back(), name);
    }
    // The open confirmation whose content is named so.
    ConfirmDialog* confirmation(const char* content = "buy_times") const {
        for (const auto& c : scene()->getChildren())
            if (auto* d = dynamic_cast<ConfirmDialog*>(c.get()); d && engine::ui::findWidget(d, content)) return d;
        return nullptr;
    }
    std::string confirmLabel(const char* content, const char* name) const {
        auto* d = confirmation(content);
        auto* l = d ? dynamic_cast<engine::Label*>(engine::ui::findWidget(d, name)) : nullptr;
        return l ? l->getString() : "<none>";
    }
};
