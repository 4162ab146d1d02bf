// The chat window, its dialogs and the horn ticker over the real router and the in-process
// servers answering from the sample world.
#pragma once

#include <string>
#include <vector>

#include "dialog/HttpWaitDialog.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "hero/HeroFixture.h"
#include "ui/message/ChitChatLayer.h"
#include "ui/message/ClickNameDialog.h"
#include "ui/message/InputNameDialog.h"

class ChatFixture : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        gameData.ALL_CHAT_MEG = json::array();
        gameData.SHOW_MEG_TYPE = 1;
        gameData.HERO_INFO = std::make_shared<json>(json{{"status", 1}, {"uid", 50001}, {"level", 200}, {"nickname", "青龙阿九"}});
        // A replay pushes this scene in place of a battle.
        ui().setBattleSceneFactory([this] {
            ++battles;
            auto s = engine::Scene::create();
            s->setName("battle");
            return s;
        });
    }

    // Files server records as the poll does, in order.
    static void file(const std::vector<json>& records) {
        for (const json& r : records) chat::fileChatList(json::array({r}), gameData);
    }

    ChitChatLayer* open(json preset = nullptr) {
        if (preset.is_null())
            ui().openui("megbox_but");
        else
            ui().openui("megbox_but", preset);
        settle();
        harness->run(0.4f);
        return window();
    }
    ChitChatLayer* window() const { return dynamic_cast<ChitChatLayer*>(node("ChitChatLayer")); }
    template <class T>
    size_t countOf() const {
        size_t n = 0;
        for (const auto& c : scene()->getChildren()) n += dynamic_cast<T*>(c.get()) != nullptr;
        return n;
    }
    bool spinner() const { return countOf<HttpWaitDialog>() > 0; }

    // Line `k` of the shown list (from 1) as its runs' texts, joined.
    std::string line(size_t k) const {
        engine::Node* row = node("ChitChatLayer/meg_line_" + std::to_string(k));
        if (!row) return "<no line " + std::to_string(k) + ">";
        std::string out;
        for (int i = 1;; ++i) {
            auto* t = dynamic_cast<engine::ui::Text*>(row->getChildByName("run_" + std::to_string(i)).get());
            if (!t) break;
            out += (i > 1 ? "|" : "") + t->getString();
        }
        return out;
    }
    engine::ui::Text* run(size_t k, int i) const {
        return dynamic_cast<engine::ui::Text*>(node("ChitChatLayer/meg_line_" + std::to_string(k) + "/run_" + std::to_string(i)));
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (size_t k = 1; node("ChitChatLayer/meg_line_" + std::to_string(k)); ++k) out.push_back(line(k));
        return out;
    }
    void typeLine(const std::string& text) {
        if (auto* f = dynamic_cast<engine::ui::EditBox*>(node("ChitChatLayer/meg_field"))) f->setText(text);
    }
    void tapAt(engine::Vec2 p) {
        press(p);
        release(p);
    }
    // A field as sent, in the query or in a form body.
    static std::string sent(const standin::RecordedRequest& r, const std::string& name) {
        if (auto it = r.query.find(name); it != r.query.end()) return it->second;
        if (auto it = r.form.find(name); it != r.form.end()) return it->second;
        return "<absent>";
    }
    bool hasHint(const std::string& text) const {
        for (const std::string& h : hintTexts())
            if (h == text) return true;
        return false;
    }

    int battles = 0;
};
