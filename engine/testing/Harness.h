// The headless harness: a director on the offscreen renderer and the virtual clock, with the
// player's gestures and a look at the tree and the picture.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Types.h"
#include "engine/render/View.h"
#include "engine/scene/Scene.h"

namespace engine {

class Renderer;

// Depth-first lookups shared by the harness and the script runner.
Node* findNodeByPath(Node* root, const std::string& path);
Node* findNodeByTag(Node* root, int tag);

class Harness {
public:
    // The device size to emulate; the design area is fitted by fill and crop.
    explicit Harness(int width = int(designSize().width), int height = int(designSize().height));
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Renderer& renderer() { return *renderer_; }
    Scene* scene() const;
    void runScene(ScenePtr scene);

    // One frame of exactly dt seconds. Nothing is drawn unless every frame is asked for: the
    // picture is made when a test takes a screenshot or reads a pixel.
    void step(float dt);
    // Frames of `frame` seconds until `seconds` have passed (the last one shortened).
    void run(float seconds, float frame = 1.0f / 60);
    double clock() const;
    // For tests whose picture builds up over frames, or that count what each frame draws.
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }

    // Finds a node by a path of names separated by '/', each found depth-first below the last;
    // the first segment is searched from `from` (the running scene by default).
    Node* find(const std::string& path, Node* from = nullptr) const;
    Node* findByTag(int tag, Node* from = nullptr) const;

    // Gestures, in design points. A tap is down and up at one point with one frame between.
    void tap(Vec2 p);
    bool tap(const std::string& path);
    void tap(Node* node);
    void drag(Vec2 from, Vec2 to, int moves = 8, float frame = 1.0f / 60);
    bool drag(const std::string& fromPath, const std::string& toPath);
    void touchDown(Vec2 p, int id = 0);
    void touchMove(Vec2 p, int id = 0);
    void touchUp(Vec2 p, int id = 0);
    void pressBack();
    // Types into the focused edit box, or into the edit box at path (focusing it first).
    bool type(const std::string& text, const std::string& path = {});

    // Draws the current frame and writes it as PNG.
    bool screenshot(const std::string& path);
    // Draws the current frame and reads one design point's colour.
    Color4B pixelAt(Vec2 designPoint);
    std::string dumpTree() const;

    // World centre of a node's box.
    static Vec2 centerOf(const Node* node);

private:
    std::unique_ptr<Renderer> renderer_;
    bool drawEveryFrame_ = false;
};

}  // namespace engine
