// The screen kit: what every screen shares, so that a screen is its layout, a thin class on
// kit::Screen, one row in the table of screens and its texts.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// A request to an endpoint base through the transport's explicit form.
struct Request {
    std::string base;
    std::string c, m;
    json fields = json::object();
    const char* refusalField = "meg";  // where a refusing reply carries its text
    int refusalZ = 20;  // above the forms, below the spinner
};
// Sends under the wait spinner. A reply with status 1 goes to `onOk`, any other status shows the
// refusal text; both only while `owner` lives. `onEnd` runs first on every outcome (reply,
// refusal, unreadable reply, transport failure, lost session) while `owner` lives: whatever
// waits on the reply ends there. False, with nothing opened, when there is no transport.
bool send(const std::weak_ptr<engine::Node>& owner, Request request, std::function<void(const json&)> onOk,
          std::function<void()> onEnd = {});

// How a tap is taken: with the click sound (the handler may play it itself where the screen
// decides), and latched while a request of the screen is out: one tap, one request.
enum Tap : unsigned { Quiet = 0, Sound = 1, Latch = 2 };

void playClick();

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
    // refusal text; latched buttons stay latched until the reply (or the failure) is in.
    bool request(Request r, std::function<void(Self&, const json& reply)> onOk) {
        std::weak_ptr<Self> w = weak();
        ++pending_;
        const bool sent = send(
            w, std::move(r),
            [w, onOk = std::move(onOk)](const json& reply) {
                if (auto me = w.lock()) onOk(*me, reply);
            },
            [w] {
                if (auto me = w.lock()) --me->pending_;
            });
        if (!sent) --pending_;
        return sent;
    }

private:
    engine::Node* root_ = nullptr;
    int pending_ = 0;
};

}  // namespace kit
