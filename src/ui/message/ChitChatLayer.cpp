/*
 * Builds the chat window, filters the shared buffer gameData.ALL_CHAT_MEG into rows, and sends
 * what is typed. The selected tab lives in gameData.SHOW_MEG_TYPE, outside the window, while
 * snderType, NAME and send_uid hold the channel and the private target. After a change to these
 * three, showChannel has to run to bring the label, the field and the picker into line. Rows come
 * from createMeg, either in a full rebuild by initMegList or one at a time through addMeg, and a
 * tap on a row's link ends in tapRun.
 */
#include "ui/message/ChitChatLayer.h"

#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/GameData.h"
#include "commonData/MegColor.h"
#include "commonData/StringTable.h"
#include "dialog/PopupParts.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"
#include "ui/message/ChatWindowRules.h"
#include "ui/message/ClickNameDialog.h"
#include "ui/message/InputNameDialog.h"

namespace cw = chatWindow;
using engine::ui::Text;

namespace {

// These names are handed to bind, and the rest of the class looks widgets up by the same strings,
// so a renamed widget must change here and at its uses. The loops add tab_1 to tab_5 and picker_1
// to picker_4.
std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close_btn",  "clear_btn", "send_btn", "tab_marker", "channel_btn", "channel_lbl",
                                  "picker",     "name_lbl",  "meg_field", "meg_list"};
    for (int t = 1; t <= cw::kTabs; ++t) w.push_back("tab_" + std::to_string(t));
    for (int k = 1; k <= 4; ++k) w.push_back("picker_" + std::to_string(k));
    return w;
}

std::string sendType(int entry) { return STRING.text("meg_send_type", entry); }

}  // namespace

const std::vector<std::string> ChitChatLayer::kWidgets = widgetList();

// The order matters: texts_ is filled before initMegList, because createMeg reads it for each row.
// If the layout does not bind, init stops early, listBuilt_ stays false and addMeg ignores what it
// is given.
void ChitChatLayer::init(const json& preset) {
    kit::openWithSheet(*this, kFiles.sheet);
    texts_ = chat::chatTexts();
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    CommonTool::FadeIn(root);

    // The picker's rows: world on top, nation, private, and on the button's place the way back.
    static constexpr int kPicker[4][2] = {{1, 1}, {3, 7}, {2, 2}, {1, 1}};
    // Each pair is a meg_send_type entry and a MEG_COLOR index. For k = 1, picker_2 gets entry 3
    // in colour 7, the same pair channelLook gives for Nation, so a row and the button it leads to
    // look alike.
    for (int k = 0; k < 4; ++k)
        kit::setText(widget("picker_" + std::to_string(k + 1)), sendType(kPicker[k][0]), MEG_COLOR[kPicker[k][1]]);
    for (int t = 1; t <= cw::kTabs; ++t) {
        if (auto* tab = widget<engine::ui::Button>("tab_" + std::to_string(t))) tab->setTitleText(sendType(cw::tabCaption(t)));
        // Quiet, because pickTab decides itself when a click is heard.
        onClick("tab_" + std::to_string(t), [t](ChitChatLayer& me) { me.pickTab(t); }, kit::Quiet);
    }
    if (auto* field = widget<engine::ui::EditBox>("meg_field")) field->setPlaceHolder(STRING.text("ID_118"));
    if (auto* send = widget<engine::ui::Button>("send_btn")) send->setTitleText(STRING.text("send_mail"));
    onClick("send_btn", [](ChitChatLayer& me) { me.sendMeg(); });
    onClick("clear_btn", [](ChitChatLayer& me) { me.clearMeg(); });
    onClick("close_btn", [](ChitChatLayer& me) { me.close(); });

    showChannel();
    showTab();
    // With the default null preset the window stays on the world channel; an object switches it to
    // the private one at once.
    if (preset.is_object()) setPrivateTarget(jsonStr(preset, "name"), jsonGet(preset, "uid"));
    initMegList();
}

void ChitChatLayer::onEnter() {
    kit::Screen<ChitChatLayer>::onEnter();
    listener_ = kit::listenAhead(weak(), &ChitChatLayer::touchBegan, &ChitChatLayer::touchMoved, &ChitChatLayer::touchEnded);
    listener_->setSwallowTouches(true);
    // initMegList leaves the list at its top. This one-time jump, a moment after entering, makes
    // the window open on the newest rows instead.
    scheduleOnce(
        [this](float) {
            if (auto* list = widget<engine::ui::ListView>("meg_list")) list->jumpToBottom();
        },
        0.01f, "scroll_to_end");
}

void ChitChatLayer::onExit() {
    // No tutorial window to pop: the window pushes none.
    kit::stopListening(listener_);
    // Pairs with openWithSheet in init.
    kit::unloadSheet(kFiles.sheet, kFiles.texture);
    kit::Screen<ChitChatLayer>::onExit();
}

// --- channel and target ---

void ChitChatLayer::showChannel() {
    const cw::ChannelLook look = cw::channelLook(snderType);
    kit::setText(widget("channel_lbl"), sendType(look.text), MEG_COLOR[look.colour]);
    // The private channel alone is not enough: without a name there is nobody to show, and the
    // label stays hidden.
    const bool target = snderType == cw::Private && !NAME.empty();
    auto* name = widget<Text>("name_lbl");
    float w = 0;
    if (name) {
        name->setString(target ? STRING.fill(STRING.text("ID_117"), {NAME}) : std::string());
        name->setVisible(target);
        // Measured after setString, so it is the width of the new text. A hidden label leaves w at
        // 0 and the field gets its full width back.
        if (target) w = name->getContentSize().width;
    }
    if (auto* field = widget("meg_field")) {
        const cw::FieldPlace place = cw::fieldPlace(w);
        field->setPositionX(place.x);
        field->setContentSize({place.width, cw::kFieldHeight});
    }
    // Every change of channel also folds the picker, so callers need not do it.
    togglePicker(false);
}

// The three values are set before showChannel, which reads snderType and NAME. Besides init, the
// player menu and the name entry call this.
void ChitChatLayer::setPrivateTarget(const std::string& name, const json& uid) {
    NAME = name;
    send_uid = uid;
    snderType = cw::Private;
    showChannel();
}

// The open picker and the channel button replace each other: exactly one of the two is meant to
// show, and isOpen tells pickerZone which rows are live.
void ChitChatLayer::togglePicker(bool open) {
    isOpen = open;
    kit::show(widget("picker"), open);
    kit::show(widget("channel_btn"), !open);
}

// Claims only touches that fall in a live zone; the others are left to the widgets. While the
// picker is closed that is the button row alone.
bool ChitChatLayer::touchBegan(engine::Touch& touch) {
    return cw::pickerZone(touch.getLocation(), isOpen) != cw::PickerZone::None;
}

void ChitChatLayer::touchEnded(engine::Touch& touch) {
    // The zone the touch began in decides: it was swallowed there.
    switch (const cw::PickerZone zone = cw::pickerZone(touch.getStartLocation(), isOpen)) {
        case cw::PickerZone::None: return;
        case cw::PickerZone::Button: togglePicker(!isOpen); return;
        case cw::PickerZone::World:
        case cw::PickerZone::Nation:
            // No membership check: the chat server refuses a player without a nation.
            snderType = zone == cw::PickerZone::World ? cw::World : cw::Nation;
            // NAME and send_uid keep their values here; showChannel merely hides the label, and
            // sendFields leaves the uid out on these channels.
            showChannel();
            return;
        case cw::PickerZone::Private:
            // The dialog sets this flag while it is on stage, so a second tap cannot stack
            // another. The channel itself does not change until the dialog has found a player and
            // calls setPrivateTarget.
            if (is_InputName) return;
            if (engine::Scene* scene = engine::Director::instance().getRunningScene())
                scene->addChild(InputNameDialog::create(weak()), kDialogZ);
            togglePicker(false);
            return;
    }
}

// --- tabs and the list ---

void ChitChatLayer::showTab() {
    // A stored tab outside 1 to 5, such as 0, puts the marker under tab 1.
    const int tab = gameData.SHOW_MEG_TYPE >= 1 && gameData.SHOW_MEG_TYPE <= cw::kTabs ? gameData.SHOW_MEG_TYPE : 1;
    if (auto* marker = widget("tab_marker")) marker->setPosition({cw::markerX(tab), cw::kMarkerY});
}

void ChitChatLayer::pickTab(int tab) {
    const bool change = tab != gameData.SHOW_MEG_TYPE;
    // Tabs 4 and 5 click even when already selected; tabs 1 to 3 click only on a change.
    if (change || tab >= 4) kit::playClick();
    if (!change) return;
    // Stored first, since both calls below read the tab from gameData.
    gameData.SHOW_MEG_TYPE = tab;
    showTab();
    initMegList();
}

void ChitChatLayer::initMegList() {
    auto* list = widget<engine::ui::ListView>("meg_list");
    if (!list) return;
    list->removeAllItems();
    // Counts the records shown, not those in the buffer: if the tab shows records 2 and 5, they
    // get places 1 and 2.
    size_t place = 0;
    for (const json& record : gameData.ALL_CHAT_MEG)
        if (chat::shownInTab(chat::chatKind(jsonGet(record, "type")), gameData.SHOW_MEG_TYPE))
            if (auto row = createMeg(record, ++place)) list->pushBackCustomItem(row);
    list->jumpToTop();
    // From here on addMeg may append; before this a rebuild would still be to come.
    listBuilt_ = true;
}

// Touches only the rows, not the buffer. A record that its caller has not stored in ALL_CHAT_MEG
// disappears at the next rebuild.
void ChitChatLayer::addMeg(const json& record, bool scroll) {
    auto* list = widget<engine::ui::ListView>("meg_list");
    if (!list || !listBuilt_) return;
    if (!chat::shownInTab(chat::chatKind(jsonGet(record, "type")), gameData.SHOW_MEG_TYPE)) return;
    // Carries on the numbering of initMegList: after 7 rows the new one gets place 8.
    if (auto row = createMeg(record, list->itemCount() + 1)) list->pushBackCustomItem(row);
    if (scroll) list->scrollToBottom(0.1f);
}

engine::ui::WidgetPtr ChitChatLayer::createMeg(const json& record, size_t place) {
    auto row = kit::loadRow(typeName(), kLine, place);
    if (!row) return nullptr;
    const float mid = row->getContentSize().height / 2;
    // The pen position: each label starts where the one before ended. After runs 40 and 60 wide,
    // the third starts at 100.
    float x = 0;
    int k = 0;
    for (const chat::ChatRun& run : chat::windowLine(chat::storedChatRecord(record), texts_)) {
        auto label = Text::create(run.text, STRING.TYPE(), kLineFont);
        label->setName("run_" + std::to_string(++k));
        label->setAnchorPoint({0, 0.5f});
        label->setPosition({x, mid});
        label->setTextColor(engine::Color4B(run.color, 255));
        x += label->getContentSize().width;
        if (run.tappable) {
            label->setTouchEnabled(true);
            // The handler fires long after this loop, so it holds its own copy of run. The window
            // is held weakly, since a strong pointer in its own child would keep it alive for
            // good.
            label->addClickEventListener([w = weak(), run](engine::ui::Widget*) {
                auto me = w.lock();
                if (!me || me->closing()) return;
                kit::playClick();
                me->tapRun(run);
            });
        }
        row->addChild(label);
    }
    return row;
}

// --- links ---

void ChitChatLayer::tapRun(const chat::ChatRun& run) {
    // May be null; the links that open another window then do nothing.
    UIManager* router = Global::uiMgr.get();
    switch (run.action) {
        case chat::ChatAction::none: return;
        case chat::ChatAction::player_menu:
            if (engine::Scene* scene = engine::Director::instance().getRunningScene())
                scene->addChild(ClickNameDialog::create(run.name, run.uid, weak()), kDialogZ);
            return;
        case chat::ChatAction::look_combat:
            if (router) router->openui("look_combat", json(run.id));
            return;
        case chat::ChatAction::replay: replay(run); return;
        case chat::ChatAction::into_team:
            if (router) router->openui("into_team", json::array({run.team[0], run.team[1], run.team[2]}));
            return;
    }
}

void ChitChatLayer::replay(const chat::ChatRun& run) {
    // The request takes its controller and method from the link, so without them there is nothing
    // to ask.
    if (!run.link || !run.link->controller) return;
    // A refused replay shows nothing.
    request({.base = APP_DATA.T2_URL,
             .c = run.link->controller,
             .m = run.link->method,
             .fields = {{"id", run.id}},
             .otherwise = kit::Hint{"", kit::HintForm::Silent}},
            [](ChitChatLayer& me, const json& reply) {
                // Only while the window that asked is up.
                if (me.isRunning() && Global::uiMgr) Global::uiMgr->playBattle(reply);
            });
}

// --- send, clear, close ---

void ChitChatLayer::sendMeg() {
    auto* field = widget<engine::ui::EditBox>("meg_field");
    const std::string text = field ? field->getText() : std::string();
    // The field is emptied without waiting for the reply; the copy in text is what gets sent and,
    // on the private channel, echoed.
    if (field) field->setText("");
    // Kept for the callback: the player may pick another channel before the reply comes, and it
    // must be handled as the channel it was sent on.
    const int channel = snderType;
    request({.base = APP_DATA.CHAR_URL, .c = "chat", .m = "send", .fields = cw::sendFields(channel, text, send_uid),
             .refusals = cw::sendRefusals(channel)},
            [channel, text](ChitChatLayer& me, const json& reply) {
                // A window that has left the stage takes no late reply.
                if (!me.isRunning()) return;
                if (channel != cw::Private) {
                    // On world and nation the new rows come from the list in the reply, not from
                    // the typed text.
                    for (const json& line : chat::fileChatList(jsonGet(reply, "list"), gameData).lines) me.addMeg(line, true);
                    return;
                }
                json echo = cw::echoRecord(text, me.NAME, me.send_uid,
                                           {me.texts_.you, STRING.text("ID_119"), me.texts_.say});
                // Stored before it is shown, because addMeg does not store and a later rebuild
                // reads only the buffer.
                CommonTool::addToChatMeg(gameData.ALL_CHAT_MEG, echo);
                gameData.IS_UPDATA_MEGBOX = true;
                me.addMeg(echo, true);
            });
}

// Empties the buffer for all tabs, not just the selected one. It has to come before the rebuild,
// which would otherwise bring the old rows back.
void ChitChatLayer::clearMeg() {
    gameData.ALL_CHAT_MEG.clear();
    if (Global::baseMgr) Global::baseMgr->applyFn("updataMegBox");
    initMegList();
}

void ChitChatLayer::close() {
    // Lets the fade start only once, however often the button is tapped.
    if (!beginClose()) return;
    CommonTool::FadeOutAndRemove(this);
}
