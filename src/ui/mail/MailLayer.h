// MailLayer: the mailbox shell. The frame, five tabs (notices, inbox, sent letters and compose,
// game-master mail, letters to the king), the tab marker and the close button; exactly one tab
// layer at a time, fetched again on every tab tap. While it is up, the screen it was opened over
// ignores its own taps (that screen's Dialog).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "commonData/GameData.h"
#include "engine/base/Types.h"
#include "manager/UIManager.h"
#include "tool/JsonRead.h"

class MailLayer : public kit::Screen<MailLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "mail/xinjian_die.json", .sheet = "pop/xinjian.plist",
                                       .texture = "pop/xinjian.png"};
    // The marker's slot of each tab, in frame coordinates.
    static constexpr std::array<engine::Vec2, 5> kMarkSlots = {
        engine::Vec2{117, 489}, engine::Vec2{293, 489}, engine::Vec2{468, 489}, engine::Vec2{643, 489},
        engine::Vec2{818, 489}};
    static constexpr int kTabLayerZ = 1;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "MailLayer"; }

    // The screen it is opened over, held weakly.
    void openedOver(std::weak_ptr<engine::Node> caller) { opener_ = std::move(caller); }
    void onEnter() override;
    void onExit() override;

    // Removes the tab layer shown and builds the one of the current tab from this folder reply.
    void loadingUI(const json& reply);

    int type() const { return type_; }
    engine::Node* tabLayer() const { return tabLayer_.get(); }

private:
    friend class kit::Screen<MailLayer>;
    void init(SharedJson record);
    void tapTab(int tab);
    void close();
    void setDialog(bool on);

    SharedJson data_;
    int type_ = 1;
    bool opening_ = true;  // the first layer is built from the opening record, with its recipient
    bool asking_ = false;
    engine::NodePtr tabLayer_;
    std::weak_ptr<engine::Node> opener_;
};
