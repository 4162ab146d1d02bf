/*
 * Draws a picture cut to a share of its width, and builds a draggable slider on top of that.
 * LoadingBar stretches one Picture child over the widget, pushes a clip before the children are
 * drawn and pops it afterwards. Slider stacks a bar, a LoadingBar and three ball pictures, and
 * layoutParts derives their places and visibility from the size, the percent and the press state.
 * Touches go through follow, which turns the x position into a percent and tells the listener when
 * it changed.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine::ui {

std::shared_ptr<LoadingBar> LoadingBar::create(const std::string& name, float percent, TextureResType type) {
    auto b = std::make_shared<LoadingBar>();
    b->loadTexture(name, type);
    b->setPercent(percent);
    return b;
}

LoadingBar::LoadingBar() : bar_(Picture::create()) { addChild(bar_); }

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    bar_->load(name, type);
    layoutPicture();
}

void LoadingBar::setPercent(float percent) {
    // NaN would pass through std::clamp unchanged, so a value that is not finite becomes 0.
    percent_ = std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f;
}

void LoadingBar::setScale9Enabled(bool on) {
    scale9_ = on;
    layoutPicture();
}

void LoadingBar::setCapInsets(Rect insets) {
    insets_ = insets;
    layoutPicture();
}

void LoadingBar::onSizeChanged() { layoutPicture(); }

void LoadingBar::layoutPicture() {
    setSizeFromContent(bar_->naturalSize());
    Size s = getContentSize();
    bar_->setScale9(scale9_, insets_);
    bar_->setDisplaySize(s);
    bar_->setPosition(s.width / 2, s.height / 2);
}

void LoadingBar::beforeChildren(Renderer& r, const Affine& world) {
    Size s = getContentSize();
    float w = s.width * percent_ / 100;
    // At 25 percent of a width of 200 the clip covers 0 to 50 from the left end, or 150 to 200
    // from the right.
    float x0 = direction_ == Direction::Left ? 0 : s.width - w;
    Vec2 a = world.apply({x0, 0}), b = world.apply({x0 + w, s.height});
    // The mapped corners are put in order, as a negative scale can swap them.
    r.pushClip(Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
}

void LoadingBar::afterChildren(Renderer& r) { r.popClip(); }

std::string LoadingBar::describe() const {
    return Widget::describe() + bar_->describe() + " percent=" + std::to_string(int(std::lround(percent_)));
}

std::shared_ptr<Slider> Slider::create(const std::string& bar, const std::string& ball, TextureResType type) {
    auto s = std::make_shared<Slider>();
    s->loadBarTexture(bar, type);
    s->loadSlidBallTextures(ball, {}, {}, type);
    return s;
}

Slider::Slider()
    : bar_(Picture::create()), progress_(LoadingBar::create()), ball_(Picture::create()),
      ballPressed_(Picture::create()), ballDisabled_(Picture::create()) {
    setTouchEnabled(true);
    addChild(bar_, -3);
    addChild(progress_, -2);
    for (auto& b : {ball_, ballPressed_, ballDisabled_}) addChild(b, 1);
    layoutParts();
}

void Slider::loadBarTexture(const std::string& name, TextureResType type) {
    bar_->load(name, type);
    layoutParts();
}

void Slider::loadProgressBarTexture(const std::string& name, TextureResType type) {
    progress_->loadTexture(name, type);
    layoutParts();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                  TextureResType type) {
    ball_->load(normal, type);
    ballPressed_->load(pressed, type);
    ballDisabled_->load(disabled, type);
    layoutParts();
}

void Slider::setMaxPercent(int max) {
    // At least 1, because layoutParts divides by it. Setting the percent again clamps it to the
    // new maximum: 80 becomes 50 when the maximum drops to 50.
    max_ = std::max(1, max);
    setPercent(percent_);
}

void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, max_);
    layoutParts();
}

void Slider::onSizeChanged() { layoutParts(); }

void Slider::layoutParts() {
    setSizeFromContent(bar_->naturalSize());
    Size s = getContentSize();
    bar_->setDisplaySize(s);
    bar_->setPosition(s.width / 2, s.height / 2);
    progress_->setContentSize(s);
    progress_->setPosition(s.width / 2, s.height / 2);
    // The bar counts in hundredths whatever the maximum is: 30 of 60 shows 50 percent, and the
    // ball stands at 100 of a width of 200.
    progress_->setPercent(100.0f * float(percent_) / float(max_));
    float x = s.width * float(percent_) / float(max_);
    bool dim = !isEnabled() || !isBright();
    for (auto& b : {ball_, ballPressed_, ballDisabled_}) b->setPosition(x, s.height / 2);
    // The disabled ball goes before the pressed one, and the normal ball stands in when the wanted
    // picture is empty.
    ballDisabled_->setVisible(dim && !ballDisabled_->empty());
    ballPressed_->setVisible(!dim && isHighlighted() && !ballPressed_->empty());
    ball_->setVisible(!ballDisabled_->isVisible() && !ballPressed_->isVisible());
}

void Slider::follow(Vec2 world) {
    Size s = getContentSize();
    if (s.width <= 0) return;
    float local = convertToNodeSpace(world).x;
    // A touch at 50 of a width of 200 with a maximum of 10 gives 2.5, rounded to 3. Touches beyond
    // either end count as that end.
    int p = int(std::lround(std::clamp(local / s.width, 0.0f, 1.0f) * float(max_)));
    if (p == percent_) return;
    setPercent(p);
    if (eventCb_) {
        // A copy is called, so the listener may replace itself while it runs.
        EventCallback cb = eventCb_;
        cb(this, EventType::PercentChanged);
    }
}

bool Slider::onTouchBegan(Touch& touch) {
    if (!Widget::onTouchBegan(touch)) return false;
    follow(touch.location);
    return true;
}

void Slider::onTouchMoved(Touch& touch) {
    Widget::onTouchMoved(touch);
    follow(touch.location);
}

std::string Slider::describe() const { return Widget::describe() + " percent=" + std::to_string(percent_); }

}  // namespace engine::ui
