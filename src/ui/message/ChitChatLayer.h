// ChitChatLayer: the chat window. Lists the chat buffer under five tabs, sends the player's lines
// on the world, nation or private channel to the chat server, and acts on a tap on a line's
// links. The private target is set by a preset, the player menu or the name entry.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "engine/input/Touch.h"
#include "tool/ChatLine.h"
#include "tool/JsonRead.h"

namespace engine::ui {
class Widget;
}

class ChitChatLayer : public kit::Screen<ChitChatLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "message/liaotian.json", .sheet = "pop/liaotian.plist",
                                       .texture = "pop/liaotian.png"};
    static inline const kit::RowKind kLine = {"message/chat_line.json", {}, "meg_line_"};
    static constexpr int kDialogZ = 10;
    static constexpr float kLineFont = 20;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "ChitChatLayer"; }

    void onEnter() override;
    void onExit() override;

    // Adds one stored record to the shown list when the selected tab shows it.
    void addMeg(const json& record, bool scroll);
    // Rebuilds the shown list from the whole buffer for the selected tab.
    void initMegList();
    // The line of one stored record: a row of labels, its links tappable.
    engine::ui::WidgetPtr createMeg(const json& record, size_t place);

    // The private channel to that player, shown on the window.
    void setPrivateTarget(const std::string& name, const json& uid);

    int snderType = 1;
    std::string NAME;
    json send_uid;
    bool isOpen = false;
    bool is_InputName = false;

private:
    friend class kit::Screen<ChitChatLayer>;
    void init(const json& preset = nullptr);

    void showChannel();
    void showTab();
    void pickTab(int tab);
    void togglePicker(bool open);
    void sendMeg();
    void clearMeg();
    void close();
    void tapRun(const chat::ChatRun& run);
    void replay(const chat::ChatRun& run);

    bool touchBegan(engine::Touch& touch);
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch& touch);

    engine::TouchListenerPtr listener_;
    chat::ChatTexts texts_;
    bool listBuilt_ = false;
};
