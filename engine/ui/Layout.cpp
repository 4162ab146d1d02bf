/*
 * A panel that can paint a solid colour, show a background image and clip its children. The image
 * is a child node far below the others, while the colour is drawn by the panel itself in draw.
 * beforeChildren and afterChildren bracket the drawing of the children and must keep clip pushes
 * and pops in pairs.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>

#include "engine/render/Renderer.h"

namespace engine::ui {

namespace {
// Below every child a layout file can give (those take small z values).
constexpr int kBackgroundZ = INT_MIN / 2;

// Maps the corners in rows, not round the edge: (0, 0), (width, 0), (0, height), (width, height).
void corners(const Affine& world, Size s, Vec2 out[4]) {
    out[0] = world.apply({0, 0});
    out[1] = world.apply({s.width, 0});
    out[2] = world.apply({0, s.height});
    out[3] = world.apply({s.width, s.height});
}
}  // namespace

std::shared_ptr<Layout> Layout::create() { return std::make_shared<Layout>(); }

Layout::Layout() {
    // Panels are placed by their lower-left corner.
    setAnchorPoint({0, 0});
    ignoreContentAdaptWithSize(false);
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
    if (name.empty()) {
        removeBackGroundImage();
        return;
    }
    if (!bg_) {
        bg_ = Picture::create();
        // The qualified name calls Node's version directly, bypassing an override of addChild.
        Node::addChild(bg_, kBackgroundZ);
    }
    bg_->load(name, type);
    bg_->setScale9(bgScale9_, bgInsets_);
    onSizeChanged();
}

void Layout::removeBackGroundImage() {
    // Both steps are needed: resetting the pointer alone would leave the picture among the
    // children.
    if (bg_) bg_->removeFromParent();
    bg_.reset();
}

void Layout::setBackGroundImageScale9Enabled(bool on) {
    // Stored even without an image, so one set later picks it up.
    bgScale9_ = on;
    if (bg_) bg_->setScale9(bgScale9_, bgInsets_);
}

void Layout::setBackGroundImageCapInsets(Rect insets) {
    bgInsets_ = insets;
    if (bg_) bg_->setScale9(bgScale9_, bgInsets_);
}

void Layout::onSizeChanged() {
    if (!bg_) return;
    Size s = getContentSize();
    bg_->setPosition(s.width / 2, s.height / 2);
    bg_->setDisplaySize(s);
}

void Layout::draw(Renderer& r, const Affine& world) {
    if (bgType_ != BackGroundColorType::Solid) return;
    Vec2 q[4];
    corners(world, getContentSize(), q);
    Color3B tint = drawColor();
    // Each channel is scaled by the tint and rounded down: 200 with a tint of 128 gives 25600 /
    // 255 = 100. Opacity is combined in the same way.
    Color4B c(uint8_t(unsigned(bgColor_.r) * tint.r / 255), uint8_t(unsigned(bgColor_.g) * tint.g / 255),
              uint8_t(unsigned(bgColor_.b) * tint.b / 255), uint8_t(unsigned(bgOpacity_) * drawOpacity() / 255));
    r.fillQuad(q, c);
}

bool Layout::drawBounds(Rect& out) const {
    Size s = getContentSize();
    out = Rect(0, 0, s.width, s.height);
    return true;
}

void Layout::beforeChildren(Renderer& r, const Affine& world) {
    hidePlaceholderNamesUnderText(*this, {bg_.get()});
    // Remembers whether a clip was pushed in this pass, so afterChildren pops correctly even if
    // clipping_ changes while the children draw.
    clipPushed_ = clipping_;
    if (!clipping_) return;
    Size s = getContentSize();
    r.pushClip(world.hull(Rect(0, 0, s.width, s.height)));
}

void Layout::afterChildren(Renderer& r) {
    if (clipPushed_) r.popClip();
    clipPushed_ = false;
}

std::string Layout::describe() const {
    std::string out = Widget::describe();
    if (clipping_) out += " clip";
    if (bg_) out += " bg=\"" + bg_->file() + "\"";
    return out;
}

}  // namespace engine::ui
