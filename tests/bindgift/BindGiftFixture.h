// The binding gift, rebate, gold pig, promo and bundle screens on a plain scene over the main
// scene's services, the account server answering on the same in-process server.
#pragma once

#include <string>

#include "gift/GiftFixture.h"

#include "commonData/AppData.h"
#include "dialog/HintDialog.h"

// A refused reply, or the transport's fault, and the hint it shows (none for a fault, which the
// transport reports itself).
struct Refused {
    const char* name;
    std::string reply;
    standin::Fault fault;
    const char* hint;
    bool buyPrompt = false;  // the hint offers the top-up instead
};

class BindGiftFixture : public GiftFixture {
protected:
    void SetUp() override {
        GiftFixture::SetUp();
        APP_DATA.UC_URL = APP_DATA.T2_URL;
        record({{"uid", 60001}, {"gold", 520}, {"silver", 9000}, {"act", 80}});
    }
    // Every hint toast's words on the running scene, the icon rows' pieces joined.
    std::string toasts() const {
        std::string out;
        collect(harness->scene(), out);
        return out;
    }
    void tapOn(const std::string& path) {
        ASSERT_TRUE(harness->tap(path)) << path;
        settle();
    }

private:
    static void collect(engine::Node* n, std::string& out) {
        if (!n) return;
        if (dynamic_cast<HintDialog*>(n)) texts(n, out);
        for (const auto& c : n->getChildren()) collect(c.get(), out);
    }
    static void texts(engine::Node* n, std::string& out) {
        if (auto* l = dynamic_cast<engine::Label*>(n)) out += l->getString() + "|";
        if (auto* t = dynamic_cast<engine::ui::Text*>(n)) out += t->getString() + "|";
        for (const auto& c : n->getChildren()) texts(c.get(), out);
    }
};
