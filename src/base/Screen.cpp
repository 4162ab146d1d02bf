/*
 * Does the shared work of the screens: requests and their outcomes, layouts and widgets, sheets,
 * touch blockers and listeners. A request goes through send, which wraps the caller's callbacks in
 * lifetime and once-only guards, or through post, which adds none; both end in dispatch, which
 * picks the transport call. The reply comes back through those callbacks, where the waiting ends
 * before anything is shown or handed on. The managers in Global are shared state that may be null;
 * dispatch uses them unchecked, so haveTransport has to be asked first.
 */
#include "base/Screen.h"

#include "base/Global.h"
#include "commonData/AppData.h"
#include "commonData/MusicNames.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "dialog/HintDialog.h"
#include "dialog/HttpWaitDialog.h"
#include "dialog/KillMessageDialog.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "guide/GuideManager.h"
#include "manager/BaseManager.h"
#include "manager/DataManager.h"
#include "manager/DialogManager.h"
#include "net/HttpManager.h"
#include "net/HttpMessage.h"
#include "tool/CommonTool.h"

namespace kit {

void showHint(const std::string& text, int z) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) {
        engine::log("screen: no running scene for a hint");
        return;
    }
    scene->addChild(HintDialog::create(text), z);
}

std::string refusalText(const json& reply, const char* field) {
    std::string text = jsonStr(reply, field);
    return text.empty() ? STRING.text("undefined_error") : text;
}

void replaceWith(engine::Node* old, const std::shared_ptr<engine::Node>& next, int z) {
    if (!old || !next) return;
    // The parent is read and `next` added before `old` goes, since removal cuts that link and may
    // free `old`. Where `old` has no parent, `next` goes onto the running scene.
    engine::Node* parent = old->getParent();
    if (!parent) parent = engine::Director::instance().getRunningScene();
    if (parent) parent->addChild(next, z);
    old->removeFromParent();
}

std::weak_ptr<engine::Node> openWait() {
    createHttpWaitDialog();
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    return scene ? std::weak_ptr<engine::Node>(scene->self()) : std::weak_ptr<engine::Node>();
}

void closeWait(const std::weak_ptr<engine::Node>& scene) {
    auto owner = scene.lock();
    // The lock keeps the scene alive during the comparison, so a newer scene cannot be sitting at
    // the same address.
    if (owner && owner.get() == engine::Director::instance().getRunningScene()) removeHttpWaitDialog();
}

engine::Node* bindLayout(engine::Node& owner, const std::string& screen, const std::string& layout,
                         const std::vector<std::string>& widgets) {
    auto root = CommonTool::loadLayout(layout);
    if (!root) {
        engine::log("screen " + screen + ": no layout " + layout);
        return nullptr;
    }
    owner.addChild(root);
    // A missing widget is only logged: the layout is still bound and its root returned, so later
    // lookups of that name must cope with null.
    for (const std::string& name : engine::ui::missingWidgets(root.get(), widgets))
        engine::log("screen " + screen + ": layout " + layout + " has no widget " + name);
    return root.get();
}

void playClick() {
    if (dialogServices().playEffect) dialogServices().playEffect(MUSIC_NAMES.CLICK_BUTTON);
}

void fire(const std::string& eventName) {
    if (BaseManager* events = dialogServices().events) events->applyFn(eventName);
}

namespace {

// The catalogue form needs the network manager too, as dispatch takes its row from there.
bool haveTransport(const Request& r) { return Global::httpMgr && (r.key.empty() || Global::netMgr); }

// Either form to the transport. The catalogue form's spinner is the transport's own; the explicit
// form's is opened here and closed with its reply. `onNoReply` is the catalogue form's unreadable
// reply and lost session, which the explicit form reports through `onFail`.
void dispatch(Request r, std::function<void(const json&)> onReply, std::function<void()> onFail,
              std::function<void()> onNoReply = {}) {
    // True only when the request brings its own spinner. A quiet one, or one marked Kept or None,
    // makes it false, and the catalogue send then gets true as its fourth argument.
    const bool own = !r.quiet && !r.silent && r.spinner == Spinner::Own;
    if (!r.key.empty()) {
        RequestRecord& rec = Global::netMgr->get(r.key);
        for (const auto& [name, value] : r.fields.items()) rec.set(name, value);
        Global::httpMgr->send(rec, std::move(onReply), std::move(onFail), !own, std::move(onNoReply));
        return;
    }
    // onFail is not passed on in this form: a failure arrives at onReply as null, which send
    // recognises through nullIsFailure.
    if (r.silent) {
        Global::httpMgr->httpTaskReturnErrer(r.base, r.c, r.m, std::move(r.fields),
                                             [onReply = std::move(onReply)](const json& reply) {
                                                 if (onReply) onReply(reply);
                                             });
        return;
    }
    // A quiet explicit request (a poll) opens no spinner, shows no failure hint and hands a failure
    // to onReply as null.
    std::weak_ptr<engine::Node> wait = own ? openWait() : std::weak_ptr<engine::Node>{};
    Global::httpMgr->httpTask(
        r.base, r.c, r.m, std::move(r.fields),
        [wait, own, onReply = std::move(onReply)](const json& reply) {
            // Closed before the handler runs, so that a spinner the handler opens for a following
            // request is not the one taken away.
            if (own) closeWait(wait);
            if (onReply) onReply(reply);
        },
        r.quiet, std::move(onFail));
}

void showRefusal(const json& reply, const Request& r) {
    // Either a table or an `otherwise` is enough to leave refusalField unread. With a table alone,
    // a status it does not list gets the default Hint, the text of undefined_error.
    if (!r.otherwise && r.refusals.empty()) {
        showHint(refusalText(reply, r.refusalField), r.refusalZ);
        return;
    }
    const Hint hint = refusalOf(reply, r.refusals, r.otherwise.value_or(Hint{}), true);
    if (hint.form != HintForm::Silent) showHint(hintText(hint, reply), r.refusalZ);
}

}  // namespace

bool send(const std::weak_ptr<engine::Node>& owner, Request request, std::function<void(const json&)> onOk,
          std::function<void()> onEnd, std::function<bool()> closed) {
    const std::string name = request.key.empty() ? request.c + "/" + request.m : request.key;
    if (!haveTransport(request)) {
        engine::log("screen: no transport; " + name + " not sent");
        return false;
    }
    // Once, however the transport reports it: the quiet explicit form hands a failure to the reply
    // as null and to onFail too. The transport closes the spinner itself when the request fails or
    // the session is lost.
    auto ended = [owner, over = std::make_shared<bool>(false), onEnd, step = std::move(request.onEnd)](Outcome how) {
        // The flag is shared because `ended` is copied into three callbacks. When a quiet explicit
        // request fails, the null reply sets it and reports Failed; the onFail that follows finds
        // it set and returns.
        if (owner.expired() || std::exchange(*over, true)) return;
        // The caller's step comes before the request's own: Screen::request lowers its pending
        // count here, so the request's step no longer sees this request as waiting.
        if (onEnd) onEnd();
        if (step) step(how);
    };
    // Worked out now, because the request is moved into dispatch below. A catalogue request is
    // left out even when quiet, since its failures come through the other two callbacks.
    const bool nullIsFailure = (request.quiet || request.silent) && request.key.empty();
    // What the reply reads: the refusal texts, the check and the cache key.
    auto form = std::make_shared<Request>();
    // Copied out because dispatch takes the request itself; the shared pointer lets every copy of
    // the reply callback read one set.
    form->refusalField = request.refusalField;
    form->refusals = request.refusals;
    form->otherwise = request.otherwise;
    form->refusalZ = request.refusalZ;
    form->cache = request.cache;
    form->check = std::move(request.check);
    auto onReply = [owner, form, name, nullIsFailure, closed, ended, onOk = std::move(onOk)](const json& reply) {
        // The locked pointer is held to the end of the callback, so a handler that removes the
        // screen does not destroy it midway.
        auto me = owner.lock();
        if (!me) return;
        // A reply after its screen began to close is no one's to show.
        const bool late = closed && closed();
        if (nullIsFailure && reply.is_null()) {
            ended(Outcome::Failed);
            return;
        }
        if (jsonNum(reply, "status") != 1) {
            ended(Outcome::Refused);
            if (!late) showRefusal(reply, *form);
            return;
        }
        // The check stands ahead of the cache, so a reply the screen cannot read does not replace
        // the record kept under that key.
        if (form->check && !form->check(reply)) {
            engine::log("screen: " + name + " replied status 1 with what its screen cannot read");
            ended(Outcome::Unread);
            if (!late) showHint(STRING.text("undefined_error"), form->refusalZ);
            return;
        }
        // `late` was read before the end steps run, so a step that begins the close does not hold
        // back this reply's onOk.
        ended(Outcome::Taken);
        // A late reply is cached too; only showing it and handing it to onOk are held back.
        if (!form->cache.empty() && Global::dataMgr) Global::dataMgr->put(form->cache, reply);
        if (!late && onOk) onOk(reply);
    };
    dispatch(
        std::move(request), std::move(onReply), [ended] { ended(Outcome::Failed); },
        [ended] { ended(Outcome::Unread); });
    return true;
}

void post(Request request, std::function<void(const json&)> onReply, std::function<void()> onFail,
          std::function<void()> onNoReply) {
    // Only the sending half of the request counts on this path: its check, cache, refusal texts
    // and end step are not used. No owner is watched either, so the callbacks must guard their
    // screen themselves.
    if (!haveTransport(request)) {
        if (onFail) onFail();
        return;
    }
    dispatch(std::move(request), std::move(onReply), std::move(onFail), std::move(onNoReply));
}

std::shared_ptr<json> cachedRecord(const std::string& key) {
    std::shared_ptr<json> data = Global::dataMgr ? Global::dataMgr->get(key) : nullptr;
    // A record made here is not put into the cache, so changes to it last only as long as the
    // caller's pointer.
    if (!data) data = std::make_shared<json>(json::object());
    if (!data->is_object()) *data = json::object();
    return data;
}

void fireCombat(const json& reply) {
    if (Global::baseMgr && jsonHas(reply, "combat")) Global::baseMgr->applyFn("zlupdataCombatNumber", jsonGet(reply, "combat"));
}

void tellGuide() {
    if (Global::guide) Global::guide->stateMonitoring();
}

void setText(engine::Node* node, const std::string& text) {
    if (auto* t = dynamic_cast<engine::ui::Text*>(node)) t->setString(text);
}

void setText(engine::Node* node, const std::string& text, engine::Color3B colour) {
    if (auto* t = dynamic_cast<engine::ui::Text*>(node)) {
        t->setString(text);
        t->setTextColor({colour.r, colour.g, colour.b, 255});
    }
}

void setFrame(engine::Node* node, const std::string& frame) {
    if (auto* v = dynamic_cast<engine::ui::ImageView*>(node)) v->loadTexture(frame, engine::ui::TextureResType::Plist);
}

void show(engine::Node* node, bool on) {
    if (node) node->setVisible(on);
}

void openWithSheet(engine::Node& screen, const std::string& sheet) {
    auto blocker = KillMessageDialog::create();
    // As a child of the screen at z -1, the blocker lies beneath the screen's other children and
    // leaves with it, so no handle is returned.
    screen.addChild(blocker, -1);
    CommonTool::KillFadeIn(blocker.get());
    loadSheet(sheet);
}

void loadSheet(const std::string& underImageRoot) {
    // The name comes with its extension here; openPopBase adds ".plist" before it calls.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(APP_DATA.COMBAT_PATH + underImageRoot);
}

void unloadSheet(const std::string& sheet, const std::string& texture) {
    // The frames go before the picture they are cut from, so the frame cache is not left offering
    // frames of a texture already dropped.
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(APP_DATA.COMBAT_PATH + sheet);
    engine::TextureCache::instance().removeTexture(APP_DATA.COMBAT_PATH + texture);
}

std::weak_ptr<engine::Node> putBlocker() {
    auto* scene = engine::Director::instance().getRunningScene();
    if (!scene) return {};
    auto blocker = KillMessageDialog::create();
    blocker->setName("popup_blocker");
    // The blocker is a child of the scene and not of the pop-up, so it does not leave with the
    // pop-up: removeBlocker has to be called with the returned handle.
    scene->addChild(blocker, 5, KillMessageDialog::kTag);
    return blocker;
}

void removeBlocker(const std::weak_ptr<engine::Node>& blocker) {
    if (auto b = blocker.lock()) b->removeFromParent();
}

void scaleOutAndRemove(engine::Node* popup, std::weak_ptr<engine::Node> blocker) {
    if (!popup) return;
    std::weak_ptr<engine::Node> w = popup->self();
    CommonTool::ScaleExit(popup, [w, blocker] {
        // Locked for the whole callback, so the pop-up outlives its own removal from the parent.
        auto me = w.lock();
        if (!me) return;
        removeBlocker(blocker);
        me->removeFromParent();
    });
}

void finishADialog() {
    if (Global::dialogManager) Global::dialogManager->finishADialog();
}

engine::TouchListenerPtr listenAhead(TouchHandlers h) {
    auto listener = engine::TouchListener::create();
    // With no began handler the touch is refused, so a caller that wants moved or ended must
    // supply one that returns true.
    listener->onTouchBegan = [began = h.began](engine::Touch& t, engine::TouchEvent&) { return began && began(t); };
    listener->onTouchMoved = [moved = h.moved](engine::Touch& t, engine::TouchEvent&) {
        if (moved) moved(t);
    };
    listener->onTouchEnded = [ended = h.ended](engine::Touch& t, engine::TouchEvent&) {
        if (ended) ended(t);
    };
    // This copies the handler as it stands, so it must follow the assignment above. A screen's
    // ended handler runs for a cancelled touch as well and is not told the difference.
    listener->onTouchCancelled = listener->onTouchEnded;
    // The listener is registered without a node to follow, so whoever keeps the returned pointer
    // must pass it to stopListening on leaving.
    engine::Director::instance().eventDispatcher().addListenerWithFixedPriority(listener, -1);
    return listener;
}

void stopListening(engine::TouchListenerPtr& listener) {
    if (listener) engine::Director::instance().eventDispatcher().removeListener(listener);
    // Clearing the caller's pointer makes a second call harmless, as does a pointer that was never
    // set: PopScreen::onExit calls this even when onEnter made no listener.
    listener.reset();
}

void pushWin(int winId) {
    if (Global::guide) Global::guide->pushWin(winId);
}

// Undoes enterStage and also releases the sheet, which enterStage does not load; both names need
// their extensions.
void leaveStage(int winId, engine::TouchListenerPtr& listener, const std::string& sheet, const std::string& texture) {
    if (Global::guide) Global::guide->popWin(winId);
    stopListening(listener);
    unloadSheet(sheet, texture);
}

}  // namespace kit
