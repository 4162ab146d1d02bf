// For people: the chat window under each tab, its player menu and name entry, and the horn
// ticker mid-run, at 16:9 and 4:3, left in the build folder (chat-screens/).
#include "chat/ChatFixture.h"

#include "dialog/HornDialog.h"
#include "manager/ScreenAdapterManager.h"

namespace {

// Drives the real chat window through its tabs, name picker, name entry and player menu, then the
// horn ticker, and saves a picture at each stop. Each screen shape gets a new harness and main
// scene, while the shared gameData is cleared by hand. The only assertion is that the window
// opens; the pictures are not compared with anything.
class ChatPictures : public ChatFixture {};

TEST_F(ChatPictures, WindowTabsDialogsAndHornAtBothShapes) {
    const std::vector<json> lines = {
        {{"type", 0}, {"nickname", "白虎小七"}, {"uid", 50002}, {"message", "大家好，新人报到"}},
        {{"type", 0}, {"nickname", "青龙阿九"}, {"uid", 50001}, {"message", "欢迎欢迎"}},
        {{"type", 1}, {"nickname", "白虎小七"}, {"uid", 50002}, {"message", "一起打副本吗？"}},
        {{"type", 3}, {"message", "{1,玄武,50004}通关了{3,黄巾之乱,1}，{2,查看战报,77}"}},
        {{"type", 6}, {"nickname", "朱雀"}, {"uid", 50003}, {"message", "今晚国战，{5,速来集合,}"}},
        {{"type", 7}, {"message", "{color=#0000ffd040>,跨服活动}明日开启"}},
        {{"type", 9}, {"message", "{1,玄武,50004}邀请你{1,into_team<7|50004|0>,5}"}},
    };
    for (auto [name, w, h] : {std::tuple{"16x9", 1366, 768}, std::tuple{"4x3", 1024, 768}}) {
        SCOPED_TRACE(name);
        // Destroys the old harness first; the assignment below would otherwise build the new one
        // while the old still lives.
        harness.reset();
        harness = std::make_unique<engine::Harness>(w, h);
        // The horn bar keeps to the visible top edge, as in the client.
        Global::scrAdapter = std::make_shared<ScreenAdapterManager>();
        Global::scrAdapter->setVisibleSizeSource([] { return engine::Director::instance().getVisibleSize(); });
        Global::scrAdapter->initScreenAdapterManager();
        runMainScene();
        // gameData outlives the harness, so without this the second shape would list the sample
        // lines twice.
        gameData.ALL_CHAT_MEG = json::array();
        gameData.SHOW_MEG_TYPE = 1;
        file(lines);
        ASSERT_NE(open(), nullptr);
        for (int tab = 1; tab <= 5; ++tab) {
            harness->tap("ChitChatLayer/tab_" + std::to_string(tab));
            harness->run(0.2f);
            screenshot(std::string("chat_tab_") + std::to_string(tab) + "_" + name, "chat-screens");
        }
        harness->tap("ChitChatLayer/tab_1");
        tapAt({176, 161});
        harness->run(0.1f);
        screenshot(std::string("chat_picker_") + name, "chat-screens");
        tapAt({176, 198});
        harness->run(0.4f);
        screenshot(std::string("chat_name_entry_") + name, "chat-screens");
        // Dialogs are removed before the next tap, so that none is left over the window in later
        // pictures.
        for (auto* d : childrenOfType<InputNameDialog>(scene())) d->removeFromParent();
        harness->tap(run(1, 2));
        harness->run(0.4f);
        screenshot(std::string("chat_player_menu_") + name, "chat-screens");
        for (auto* d : childrenOfType<ClickNameDialog>(scene())) d->removeFromParent();
        window()->removeFromParent();

        // Queued before the dialog is created, so the ticker has a message to run.
        gameData.HORN_MEGS.megs.push_back({{"type", 2}, {"message", "系统：{color=#0000ffd040>,恭喜玩家青龙阿九获得橙色武将吕布！}"}});
        scene()->addChild(HornDialog::create(), 40);
        // Lets the text travel far enough to be caught in mid-run.
        harness->run(6);
        screenshot(std::string("horn_mid_run_") + name, "chat-screens");
    }
}

}  // namespace
