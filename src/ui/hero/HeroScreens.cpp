/*
 * Carries a hero screen from opening to leaving: its sheet is loaded, a touch listener is
 * registered ahead of the widgets, requests go out through the shared managers, and leaving undoes
 * the window, listener and sheet. The functions keep no state of their own; they work on the
 * Global managers, which are tested for null before use.
 */
#include "ui/hero/HeroScreens.h"

#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/StringTable.h"
#include "dialog/KillMessageDialog.h"
#include "dialog/PopupParts.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/director/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/DataManager.h"
#include "net/HttpManager.h"
#include "net/HttpMessage.h"
#include "tool/CommonTool.h"

namespace heroScreens {

bool statusOk(const json& reply) { return reply.is_object() && jsonInt(reply, "status", 0) == 1; }

// The first matching row wins. A status that is neither number nor string skips the table.
std::string refusalText(const json& reply, std::initializer_list<Refusal> table) {
    const json& status = jsonGet(reply, "status");
    if (status.is_number() || status.is_string())
        for (const Refusal& r : table)
            if (jsonToNum(status, 0.5) == double(r.status)) return STRING.text(r.text);
    return STRING.text("undefined_error");
}

void fireCombat(const json& reply) {
    if (Global::baseMgr && jsonHas(reply, "combat")) Global::baseMgr->applyFn("zlupdataCombatNumber", jsonGet(reply, "combat"));
}

void tellGuide() {
    if (Global::guide) Global::guide->stateMonitoring();
}

// Without a transport, onFail runs before this returns, so callers must have their state ready
// first.
void send(const char* key, const json& fields, std::function<void(const json&)> onReply, std::function<void()> onFail) {
    if (!Global::httpMgr || !Global::netMgr) {
        if (onFail) onFail();
        return;
    }
    RequestRecord& rec = Global::netMgr->get(key);
    // The row is shared between sends: a field left out here is not cleared.
    for (const auto& [name, value] : fields.items()) rec.set(name, value);
    Global::httpMgr->send(rec, std::move(onReply), std::move(onFail));
}

engine::TouchListenerPtr listenAhead(TouchHandlers h) {
    auto listener = engine::TouchListener::create();
    listener->onTouchBegan = [began = h.began](engine::Touch& t, engine::TouchEvent&) { return began && began(t); };
    listener->onTouchMoved = [moved = h.moved](engine::Touch& t, engine::TouchEvent&) {
        if (moved) moved(t);
    };
    listener->onTouchEnded = [ended = h.ended](engine::Touch& t, engine::TouchEvent&) {
        if (ended) ended(t);
    };
    // Copied after onTouchEnded is set; a cancelled touch thus finishes through the same handler
    // as a released one.
    listener->onTouchCancelled = listener->onTouchEnded;
    // A fixed-priority listener is tied to no node, so it stays registered until stopListening
    // removes it.
    engine::Director::instance().eventDispatcher().addListenerWithFixedPriority(listener, -1);
    return listener;
}

// The reset empties the caller's pointer, making a second call harmless.
void stopListening(engine::TouchListenerPtr& listener) {
    if (listener) engine::Director::instance().eventDispatcher().removeListener(listener);
    listener.reset();
}

void pushWin(int winId) {
    if (Global::guide) Global::guide->pushWin(winId);
}

void leaveStage(int winId, engine::TouchListenerPtr& listener, const std::string& sheet, const std::string& texture) {
    if (Global::guide) Global::guide->popWin(winId);
    stopListening(listener);
    popup::unloadSheet(sheet, texture);
}

void setText(engine::Node* node, const std::string& text) {
    if (auto* t = dynamic_cast<engine::ui::Text*>(node)) t->setString(text);
}

void setFrame(engine::Node* node, const std::string& frame) {
    if (auto* v = dynamic_cast<engine::ui::ImageView*>(node)) v->loadTexture(frame, engine::ui::TextureResType::Plist);
}

void show(engine::Node* node, bool on) {
    if (node) node->setVisible(on);
}

void openWithSheet(engine::Node& screen, const std::string& sheet) {
    auto blocker = KillMessageDialog::create();
    screen.addChild(blocker, -1);
    CommonTool::KillFadeIn(blocker.get());
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(APP_DATA.COMBAT_PATH + sheet);
}

std::shared_ptr<json> cachedRecord(const std::string& key) {
    std::shared_ptr<json> data = Global::dataMgr ? Global::dataMgr->get(key) : nullptr;
    // This new record is not stored in the manager, so changes to it reach only those holding the
    // returned pointer.
    if (!data) data = std::make_shared<json>(json::object());
    // Replaced through the pointer, so other holders of the record see the empty object too.
    if (!data->is_object()) *data = json::object();
    return data;
}

}  // namespace heroScreens
