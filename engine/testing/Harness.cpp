/*
 * Drives the shared director frame by frame for a test and plays touches, the back key and text
 * into its event dispatcher. Building a harness resets the director and gives it an offscreen
 * renderer; destroying it resets the director again, so two harnesses alive at once would disturb
 * each other. Gestures given a path or a node turn it into a world point first, then send touches
 * with a frame stepped after each one. Steps normally run without drawing, so the calls that read
 * the picture draw it themselves.
 */
#include "engine/testing/Harness.h"

#include <algorithm>
#include <functional>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Children are searched in order, each with its whole subtree before the next sibling, so a deep
// match under the first child beats a direct second child. A node is asked for a child on demand
// only after its existing descendants gave no match, which means deeper nodes are asked before the
// root.
Node* findDepthFirst(Node* root, const std::string& name) {
    for (auto& c : root->getChildren()) {
        if (c->getName() == name) return c.get();
        if (Node* hit = findDepthFirst(c.get(), name)) return hit;
    }
    return root->childOnDemand(name);
}

Node* findTagDepthFirst(Node* root, int tag) {
    for (auto& c : root->getChildren()) {
        if (c->getTag() == tag) return c.get();
        if (Node* hit = findTagDepthFirst(c.get(), tag)) return hit;
    }
    return nullptr;
}
}  // namespace

Harness::Harness(int width, int height) {
    Director::instance().reset();
    renderer_ = Renderer::createOffscreen(width, height);
    Director::instance().setRenderer(renderer_.get());
}

Harness::~Harness() {
    Director::instance().reset();
    // The renderer is a member and outlives this body, so the director lets go of it before it is
    // destroyed.
    Director::instance().setRenderer(nullptr);
}

Scene* Harness::scene() const { return Director::instance().getRunningScene(); }

void Harness::runScene(ScenePtr scene) {
    Director& d = Director::instance();
    if (d.getRunningScene()) {
        d.replaceScene(std::move(scene));
        d.applyPendingScene();
    } else {
        d.runWithScene(std::move(scene));
    }
}

void Harness::step(float dt) {
    Director& d = Director::instance();
    d.setDrawing(drawEveryFrame_);
    d.mainLoop(dt);
    // Drawing is switched back on after the frame, since the setting belongs to the shared
    // director and not to this harness.
    d.setDrawing(true);
}

void Harness::run(float seconds, float frame) {
    double left = seconds;
    // run(1, 0.4) steps by 0.4, 0.4 and about 0.2. The small bound stops a rounding remainder from
    // costing another frame. The frame length must be above zero, because the time left shrinks
    // only by dt.
    while (left > 1e-9) {
        float dt = float(left < frame ? left : frame);
        step(dt);
        left -= dt;
    }
}

double Harness::clock() const { return Director::instance().clock(); }

Node* findNodeByTag(Node* root, int tag) { return root ? findTagDepthFirst(root, tag) : nullptr; }

Node* findNodeByPath(Node* root, const std::string& path) {
    Node* at = root;
    if (!at) return nullptr;
    size_t start = 0;
    // For "menu/ok" the first pass finds "menu" anywhere below the root and the second finds "ok"
    // anywhere below that. There is no going back: if the first "menu" has no "ok", the result is
    // null even when a later "menu" has one.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        at = findDepthFirst(at, part);
        if (!at) return nullptr;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

Node* Harness::find(const std::string& path, Node* from) const { return findNodeByPath(from ? from : scene(), path); }

Node* Harness::findByTag(int tag, Node* from) const { return findNodeByTag(from ? from : scene(), tag); }

Vec2 Harness::centerOf(const Node* node) {
    Rect r = node->getWorldBoundingBox();
    return {r.midX(), r.midY()};
}

void Harness::touchDown(Vec2 p, int id) { Director::instance().eventDispatcher().touchDown(id, p); }
void Harness::touchMove(Vec2 p, int id) { Director::instance().eventDispatcher().touchMove(id, p); }
void Harness::touchUp(Vec2 p, int id) { Director::instance().eventDispatcher().touchUp(id, p); }

void Harness::tap(Vec2 p) {
    touchDown(p);
    step(1.0f / 60);
    touchUp(p);
    step(1.0f / 60);
}

bool Harness::tap(const std::string& path) {
    Node* n = find(path);
    if (!n) {
        log("harness: no node at " + path);
        return false;
    }
    tap(n);
    return true;
}

void Harness::tap(Node* node) {
    if (!node) return;
    // The centre is taken after this call, because bringing the node into view can move it.
    bringIntoView(node);
    tap(centerOf(node));
}

void Harness::drag(Vec2 from, Vec2 to, int moves, float frame) {
    touchDown(from);
    step(frame);
    // t runs from 1/moves to 1, so the last move lands exactly on the end point before the finger
    // lifts. With 8 moves the drag takes 10 frames: one for the press, eight for the moves, one
    // for the release.
    for (int i = 1; i <= moves; ++i) {
        float t = float(i) / float(moves);
        touchMove(from + (to - from) * t);
        step(frame);
    }
    touchUp(to);
    step(frame);
}

bool Harness::drag(const std::string& fromPath, const std::string& toPath) {
    Node* a = find(fromPath);
    Node* b = find(toPath);
    if (!a || !b) return false;
    drag(centerOf(a), centerOf(b));
    return true;
}

void Harness::pressBack() {
    Director::instance().eventDispatcher().dispatchBack();
    step(1.0f / 60);
}

bool Harness::type(const std::string& text, const std::string& path) {
    EventDispatcher& ev = Director::instance().eventDispatcher();
    if (!path.empty()) {
        Node* n = find(path);
        auto* target = dynamic_cast<TextInputTarget*>(n);
        if (!target) {
            log("harness: no edit box at " + path);
            return false;
        }
        ev.setTextInputTarget(target);
    }
    TextInputTarget* t = ev.textInputTarget();
    if (!t) return false;
    t->insertText(text);
    step(1.0f / 60);
    return true;
}

bool Harness::screenshot(const std::string& path) {
    Director::instance().drawScene();
    return renderer_->saveScreenshot(path);
}

Color4B Harness::pixelAt(Vec2 designPoint) {
    Director::instance().drawScene();
    Vec2 px = renderer_->view().toDevice(designPoint);
    int w = int(renderer_->view().device.width), h = int(renderer_->view().device.height);
    // A point on the far edge maps to x = w, one past the last column, so it is clamped to w - 1.
    int x = std::clamp(int(px.x), 0, w - 1), y = std::clamp(int(px.y), 0, h - 1);
    return renderer_->readPixel(x, y);
}

std::string Harness::dumpTree() const {
    Scene* s = scene();
    return s ? s->dumpTree() : std::string();
}

}  // namespace engine
