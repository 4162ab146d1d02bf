// What the hero screens share: reading a reply's status, its refusal text from a screen's
// table, the events a success fires, and the touch listener that sees each touch before the
// layout's widgets.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "tool/JsonRead.h"

namespace heroScreens {

struct Refusal {
    long long status;
    const char* text;
};

// Status 1 on a reply that is an object.
bool statusOk(const json& reply);
// The text of the reply's status in the table, else the general failure text.
std::string refusalText(const json& reply, std::initializer_list<Refusal> table);
// zlupdataCombatNumber with the reply's combat, when it has one.
void fireCombat(const json& reply);
void tellGuide();

// Sends the catalogue request `key` with these fields set on its shared row. Without a
// transport, onFail runs at once.
void send(const char* key, const json& fields, std::function<void(const json&)> onReply,
          std::function<void()> onFail = {});

struct TouchHandlers {
    std::function<bool(engine::Touch&)> began;
    std::function<void(engine::Touch&)> moved;
    std::function<void(engine::Touch&)> ended;
};
// A listener at fixed priority -1 that swallows nothing; the handlers hold their screen weakly.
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

// A hero-area screen entering the stage: its tutorial window is pushed, then its handlers see
// each touch ahead of the layout's widgets.
void pushWin(int winId);
template <class S>
engine::TouchListenerPtr enterStage(int winId, std::weak_ptr<S> w, bool (S::*began)(engine::Touch&),
                                    void (S::*moved)(engine::Touch&), void (S::*ended)(engine::Touch&)) {
    pushWin(winId);
    return listenAhead(std::move(w), began, moved, ended);
}
// Leaving it: the window is popped, the listener stopped and the sheet released.
void leaveStage(int winId, engine::TouchListenerPtr& listener, const std::string& sheet, const std::string& texture);

// Drawing on a layout's widgets: each does nothing to a widget that is missing or of another kind.
void setText(engine::Node* node, const std::string& text);   // a Text
void setFrame(engine::Node* node, const std::string& frame);  // an ImageView, from a sheet frame
void show(engine::Node* node, bool on);

// A screen opening over the running one: the touch blocker under it, its veil fading in, and
// its sprite sheet loaded (a path under the image root).
void openWithSheet(engine::Node& screen, const std::string& sheet);

// The reply the router cached for the screen under this key, changed in place by the screen; a
// record even when the cache holds none or something else.
std::shared_ptr<json> cachedRecord(const std::string& key);

}  // namespace heroScreens
