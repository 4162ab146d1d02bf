// The screen kit: what every screen shares, so that a screen is its layout, a thin class on
// kit::Screen, one row in the table of screens and its texts.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/Files.h"
#include "base/Refusal.h"
#include "engine/base/Types.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "tool/JsonRead.h"

namespace kit {

// A hint toast on the running scene.
void showHint(const std::string& text, int z);
// The reply's text under `field`, or the general failure text when it has none.
std::string refusalText(const json& reply, const char* field);
// Adds `next` to the parent of `old` at z and removes `old`: how one form takes another's place.
void replaceWith(engine::Node* old, const std::shared_ptr<engine::Node>& next, int z);
// Opens the wait spinner on the running scene and returns that scene for closeWait.
std::weak_ptr<engine::Node> openWait();
// Closes one spinner, but only while the scene that openWait gave still runs: a reply that
// outlives its screen's scene must not take the spinner of another request off the scene now
// running, which would free that screen's buttons while its own request is out.
void closeWait(const std::weak_ptr<engine::Node>& scene);

// Loads a layout (a name under res/layout/) as the child of `owner` and logs one line for each
// of `widgets` it lacks, naming the screen, the layout and the widget. Null (logged) when the
// layout cannot be loaded.
engine::Node* bindLayout(engine::Node& owner, const std::string& screen, const std::string& layout,
                         const std::vector<std::string>& widgets);

// How a request ended, as its end step is told.
enum class Outcome {
    Taken,    // status 1, and the reply passed its check
    Refused,  // any other status
    Failed,   // the transport failed (or, in the quiet explicit form, anything but a reply came)
    Unread,   // an unreadable reply, a lost session, or a status-1 reply its check would not read
};

// Whose the wait spinner is.
enum class Spinner {
    Own,   // opened with the request and closed with its reply
    Kept,  // already open, and left open for the reply's handler to close (a request that follows another)
    None,  // none at all, though failures are still shown
};

// The one request form. The explicit form names an endpoint base with controller and method;
// the catalogue form names the shared catalogue row `key` and sets `fields` on it (the row keeps
// them for the next send, as every sender of that row expects).
struct Request {
    std::string base = {};
    std::string c = {}, m = {};
    std::string key = {};  // the catalogue form when set
    json fields = json::object();
    std::string cache = {};  // a success is kept under this key of the reply cache first; empty: not kept
    // What a refusing reply shows: the text of its status in `refusals` (a static table: it is read
    // when the reply comes), else its text under `refusalField`, else the general failure text.
    const char* refusalField = "meg";
    std::span<const Refusal> refusals = {};
    // The text of a status the table does not list, where the request names one (in place of
    // `refusalField` and the general failure text).
    std::optional<Hint> otherwise = {};
    int refusalZ = 20;  // above the forms, below the spinner
    bool quiet = false;  // without the wait spinner (a silent poll); the explicit form without a failure hint too
    // A background poll in the transport's silent form (the explicit form only): no spinner, and a
    // failure of any kind reaches the reply as null, with nothing shown, told or noted as the last
    // request.
    bool silent = false;
    // A status-1 reply that fails it shows the general failure text, is logged once and goes no further.
    std::function<bool(const json&)> check = {};
    // Runs first on every outcome while the owner lives, also once its screen began to close.
    std::function<void(Outcome)> onEnd = {};
    Spinner spinner = Spinner::Own;  // where `quiet` is not set
    // Whether the screen's latched buttons wait for this request; a background fetch leaves them free.
    bool latch = true;
};
// Sends under the wait spinner. A reply with status 1 goes to `onOk`, any other status shows the
// refusal text; both only while `owner` lives and `closed` (when given) is false: a reply that
// comes after its screen began to close is dropped. `onEnd` and the request's own end step run
// first on every outcome (reply, refusal, transport failure, unreadable reply, lost session) while
// `owner` lives: whatever waits on the reply ends there. False, with nothing opened, when there is
// no transport.
bool send(const std::weak_ptr<engine::Node>& owner, Request request, std::function<void(const json&)> onOk,
          std::function<void()> onEnd = {}, std::function<bool()> closed = {});
// The same request for a screen that acts on a status other than 1 itself; `onFail`
// runs where the transport reports a failure, `onNoReply` on an unreadable reply or a lost session
// (a screen whose waiting must end there too). Without a transport, onFail runs at once.
void post(Request request, std::function<void(const json&)> onReply, std::function<void()> onFail = {},
          std::function<void()> onNoReply = {});

// The reply the router cached for the screen under this key, changed in place by the screen; a
// record even when the cache holds none or something else.
std::shared_ptr<json> cachedRecord(const std::string& key);
// zlupdataCombatNumber with the reply's combat, when it has one.
void fireCombat(const json& reply);
// The tutorial looks at the screen again.
void tellGuide();

// Drawing on a layout's widgets: each does nothing to a widget that is missing or of another kind.
void setText(engine::Node* node, const std::string& text);  // a Text
void setText(engine::Node* node, const std::string& text, engine::Color3B colour);  // painted too
void setFrame(engine::Node* node, const std::string& frame);  // an ImageView, from a sheet frame
void show(engine::Node* node, bool on);

// A screen opening over the running one: the touch blocker under it, its veil fading in, and
// its sprite sheet loaded (a path under the image root).
void openWithSheet(engine::Node& screen, const std::string& sheet);
// The image root's sheet, loaded into the frame cache.
void loadSheet(const std::string& underImageRoot);
// The sheet's frames and its picture (both under the image root) let go.
void unloadSheet(const std::string& sheet, const std::string& texture);

// A pop-up's touch blocker with the default veil, added to the running scene at z 5 under the
// pop-up; the pop-up keeps the handle and removes exactly this one.
std::weak_ptr<engine::Node> putBlocker();
void removeBlocker(const std::weak_ptr<engine::Node>& blocker);
// A pop-up leaving: it shrinks away, then its blocker and the pop-up are removed.
void scaleOutAndRemove(engine::Node* popup, std::weak_ptr<engine::Node> blocker);
// The dialog queue's "one finished", when there is a queue.
void finishADialog();
// A named event with no payload, when events are wired.
void fire(const std::string& eventName);

struct TouchHandlers {
    std::function<bool(engine::Touch&)> began;
    std::function<void(engine::Touch&)> moved;
    std::function<void(engine::Touch&)> ended;
};
// A listener at fixed priority -1 that swallows nothing, so a screen sees each touch before its
// layout's widgets; the handlers hold their screen weakly.
engine::TouchListenerPtr listenAhead(TouchHandlers handlers);
void stopListening(engine::TouchListenerPtr& listener);

// The same over a screen's own handlers.
template <class S>
engine::TouchListenerPtr listenAhead(std::weak_ptr<S> w, bool (S::*began)(engine::Touch&), void (S::*moved)(engine::Touch&),
                                     void (S::*ended)(engine::Touch&)) {
    return listenAhead(TouchHandlers{[w, began](engine::Touch& t) {
                                         auto me = w.lock();
                                         return me ? ((*me).*began)(t) : false;
                                     },
                                     [w, moved](engine::Touch& t) {
                                         if (auto me = w.lock()) ((*me).*moved)(t);
                                     },
                                     [w, ended](engine::Touch& t) {
                                         if (auto me = w.lock()) ((*me).*ended)(t);
                                     }});
}

// A screen entering the stage: its tutorial window is pushed, then its handlers see each touch
// ahead of the layout's widgets.
void pushWin(int winId);
template <class S>
engine::TouchListenerPtr enterStage(int winId, std::weak_ptr<S> w, bool (S::*began)(engine::Touch&),
                                    void (S::*moved)(engine::Touch&), void (S::*ended)(engine::Touch&)) {
    pushWin(winId);
    return listenAhead(std::move(w), began, moved, ended);
}
// Leaving it: the window is popped, the listener stopped and the sheet released.
void leaveStage(int winId, engine::TouchListenerPtr& listener, const std::string& sheet, const std::string& texture);

// How a tap is taken: with the click sound (the handler may play it itself where the screen
// decides), and latched while a request of the screen is out: one tap, one request.
enum Tap : unsigned { Quiet = 0, Sound = 1, Latch = 2 };

void playClick();

// Whether a screen or dialog has begun to leave: its close runs once however many taps or replies
// ask for it, and taps and late replies leave it alone from then on.
class CloseLatch {
public:
    // False when the leaving has begun already.
    bool begin() { return !std::exchange(closing_, true); }
    bool closing() const { return closing_; }
    // A leave that could not finish (a save on close that failed): the screen stays and takes taps.
    void cancel() { closing_ = false; }

private:
    bool closing_ = false;
};

// The base of a screen derived from the engine node `Base`. `Self` provides init(...) for create.
template <class Self, class Base = engine::Layer>
class Screen : public Base {
public:
    template <class... Args>
    static std::shared_ptr<Self> create(Args&&... args) {
        auto screen = std::make_shared<Self>();
        screen->init(std::forward<Args>(args)...);
        return screen;
    }

    // True while a request sent through request() awaits its reply.
    bool waiting() const { return pending_ > 0; }
    // True once the screen has begun to leave: taps and late replies leave it alone from then on.
    bool closing() const { return close_.closing(); }

protected:
    std::shared_ptr<Self> shared() { return std::static_pointer_cast<Self>(this->self()); }
    std::weak_ptr<Self> weak() { return shared(); }

    // Loads the screen's layout, names this node after its class and logs each of `widgets`
    // that the layout lacks. The root, or null when the layout cannot be loaded.
    engine::Node* bind(const std::string& layout, const std::vector<std::string>& widgets) {
        this->setName(this->typeName());
        root_ = bindLayout(*this, this->typeName(), layout, widgets);
        return root_;
    }
    engine::Node* root() const { return root_; }

    // Begins the screen's leaving; false when it has begun already, so a close runs once however
    // many taps or replies ask for it.
    bool beginClose() { return close_.begin(); }
    void cancelClose() { close_.cancel(); }

    template <class T = engine::Node>
    T* widget(const std::string& name) const {
        return root_ ? engine::ui::findWidgetAs<T>(root_, name) : nullptr;
    }

    // The handler runs only while the screen lives, and, with Latch, only while no request of
    // the screen is out.
    void onClick(const std::string& name, std::function<void(Self&)> handler, unsigned tap = Sound) {
        auto* button = widget<engine::ui::Widget>(name);
        if (!button) return;
        button->addClickEventListener([w = weak(), handler = std::move(handler), tap](engine::ui::Widget*) {
            auto me = w.lock();
            if (!me) return;
            if ((tap & Latch) && me->waiting()) return;
            if (tap & Sound) playClick();
            handler(*me);
        });
    }

    // The one request form: spinner, weak guard, status 1 to `onOk`, any other status to the
    // refusal text, and nothing of either once the screen began to close; latched buttons stay
    // latched until the reply (or the failure) is in, unless the request says otherwise.
    bool request(Request r, std::function<void(Self&, const json& reply)> onOk = {}) {
        std::weak_ptr<Self> w = weak();
        const bool latch = r.latch;
        if (latch) ++pending_;
        const bool sent = send(
            w, std::move(r),
            [w, onOk = std::move(onOk)](const json& reply) {
                if (auto me = w.lock(); me && onOk) onOk(*me, reply);
            },
            [w, latch] {
                if (auto me = w.lock(); me && latch) --me->pending_;
            },
            [w] {
                auto me = w.lock();
                return !me || me->closing();
            });
        if (!sent && latch) --pending_;
        return sent;
    }

private:
    engine::Node* root_ = nullptr;
    int pending_ = 0;
    CloseLatch close_;
};

}  // namespace kit
