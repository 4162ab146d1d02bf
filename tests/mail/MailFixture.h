// The mailbox on the headless harness with the router and the in-process stand-in server
// answering from the sample world; the game-master mail server is the same stand-in.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/ServedClientTest.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/DialogServices.h"
#include "dialog/HintDialog.h"
#include "dialog/HttpWaitDialog.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "manager/DataManager.h"
#include "manager/UIManager.h"
#include "ui/mail/MailFolderLayer.h"
#include "ui/mail/MailLayer.h"

using Fields = std::map<std::string, std::string>;

class MailFixture : public ServedClientTest {
protected:
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // against a client that did not open.
    void SetUp() override {
        ASSERT_TRUE(openClient("hg_mail_", 1136, 768));
        APP_DATA.T2_URL = base;
        APP_DATA.GM_URL = base;
        APP_DATA.CHANNEL = 1000;
        APP_DATA.LANG = "zh-cn";
        gameData.ServerID = "7";
        startServices({.catalogue = true, .timer = true});
        Global::dataMgr = std::make_shared<DataManager>();
        Global::uiMgr = std::make_shared<UIManager>();
        // Clicks are counted instead of played. The callback holds this, so it is valid only as
        // long as the fixture lives.
        dialogServices().playEffect = [this](const std::string&) { ++clicks; };
        gameData.TOKEN = "tok";
        gameData.TOKEN_UID = "50001";
        gameData.HERO_INFO = std::make_shared<json>(json{{"status", 1}, {"uid", 50001}, {"level", 60}});
        // An empty scene has to be running first, because the open helpers below add their layers
        // to it.
        harness->runScene(engine::Scene::create());
        settle();
    }
    // Lets every reply in: the in-process server answers on the next frame; panels finish moving.
    void settle(int frames = 20) {
        // Twenty frames at 60 a second are a third of a second of game time; a longer movement
        // needs a larger count.
        for (int i = 0; i < frames; ++i) harness->step(1.0f / 60);
    }
    engine::Node* node(const std::string& path) const { return harness->find(path); }
    // A node counts as shown only if it and all its parents are visible. For a missing path the
    // loop does not run and the last line returns false.
    bool shown(const std::string& path) const {
        for (engine::Node* n = node(path); n; n = n->getParent())
            if (!n->isVisible()) return false;
        return node(path) != nullptr;
    }
    // Settles even when nothing was hit and leaves the verdict to the caller, so a test can also
    // expect a tap to miss.
    bool tap(const std::string& path) {
        const bool found = harness->tap(path);
        settle();
        return found;
    }
    // The three widget types keep their text in different places, so each is tried in turn. When
    // none matches, the path is part of the result and shows up in the failed comparison.
    std::string text(const std::string& path) const {
        if (auto* t = dynamic_cast<engine::ui::Text*>(node(path))) return t->getString();
        if (auto* b = dynamic_cast<engine::ui::EditBox*>(node(path))) return b->getText();
        if (auto* b = dynamic_cast<engine::ui::Button*>(node(path))) return b->getTitleText();
        return "<none: " + path + ">";
    }
    void type(const std::string& path, const std::string& typed) {
        if (auto* b = dynamic_cast<engine::ui::EditBox*>(node(path))) b->setText(typed);
    }
    // The form fields of every request sent to controller c, method m.
    std::vector<Fields> sent(const std::string& c, const std::string& m) const {
        // The forms are copied, so the result stays usable after the server's requests are
        // cleared.
        std::vector<Fields> out;
        for (const auto& r : server->requestsFor(c, m)) out.push_back(r.form);
        return out;
    }
    // Hint texts below `under` (the running scene when null), outermost first.
    std::vector<std::string> hints(engine::Node* under = nullptr) const {
        std::vector<std::string> out;
        // The function calls itself, hence std::function and the capture by reference. It does not
        // go down into a hint, and a hint without a label is left out.
        std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
            for (const auto& c : n.getChildren()) {
                if (auto* h = dynamic_cast<HintDialog*>(c.get())) {
                    if (h->label) out.push_back(h->label->getString());
                } else {
                    walk(*c);
                }
            }
        };
        if (engine::Node* root = under ? under : scene()) walk(*root);
        return out;
    }
    // Hints on the scene itself (the removal toast), not those of a layer.
    std::vector<std::string> sceneHints() const { return hintTexts(); }
    bool waiting() const { return harness->find("HttpWaitDialog") != nullptr; }

    // The record is copied into a new shared object, so the caller's json stays as it was.
    // Requests sent while opening are kept here, unlike in openFolder.
    std::shared_ptr<MailLayer> openMailbox(const json& record) {
        auto box = MailLayer::create(std::make_shared<json>(record));
        scene()->addChild(box, 10);
        settle();
        return box;
    }
    std::shared_ptr<MailFolderLayer> openFolder(const mail::Member& m, const json& reply,
                                                const std::string* toName = nullptr) {
        auto layer = MailFolderLayer::create(m, std::make_shared<json>(reply), toName);
        scene()->addChild(layer, 10);
        settle();
        // Drops what the opening itself sent, so sent() afterwards lists only requests caused by
        // the test's own steps.
        server->clearRequests();
        return layer;
    }
    static json fixture(const std::string& rel) { return json::parse(fixtures::read(rel)); }
    static std::string err(const char* key) { return STRING.text("error_hit", key); }

    // Starts at 0 in each test, as the framework builds a new fixture object for every one.
    int clicks = 0;
};
