// A progress bar: the picture shown from one end up to the percent.
#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// The percent only moves a clip over the full-size picture, so the art is not squeezed at low
// values. Percent and direction are read at draw time, and changing them needs no new layout.
class LoadingBar : public Widget {
public:
    enum class Direction { Left, Right };  // the end the bar grows from

    static std::shared_ptr<LoadingBar> create(const std::string& name = {}, float percent = 0,
                                              TextureResType type = TextureResType::Local);
    LoadingBar();
    const char* typeName() const override { return "LoadingBar"; }

    void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setScale9Enabled(bool on);
    // The insets are remembered while scale9 is off, so the two setters can be called in either
    // order.
    void setCapInsets(Rect insets);
    std::string describe() const override;

protected:
    void beforeChildren(Renderer& r, const Affine& world) override;
    void afterChildren(Renderer& r) override;
    void onSizeChanged() override;

private:
    void layoutPicture();
    PicturePtr bar_;
    Direction direction_ = Direction::Left;
    // Always finite and within 0..100.
    float percent_ = 0;
    bool scale9_ = false;
    Rect insets_;
};
using LoadingBarPtr = std::shared_ptr<LoadingBar>;

// A bar with a ball the player drags; reports each change of the percent.
class Slider : public Widget {
public:
    enum class EventType { PercentChanged };
    using EventCallback = std::function<void(Slider* sender, EventType type)>;

    static std::shared_ptr<Slider> create(const std::string& bar = {}, const std::string& ball = {},
                                          TextureResType type = TextureResType::Local);
    Slider();
    const char* typeName() const override { return "Slider"; }

    void loadBarTexture(const std::string& name, TextureResType type = TextureResType::Local);
    void loadProgressBarTexture(const std::string& name, TextureResType type = TextureResType::Local);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = {},
                              const std::string& disabled = {}, TextureResType type = TextureResType::Local);
    // Clamped to 0..maximum.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    // A maximum below 1 is taken as 1, and the current percent is lowered to fit without a call to
    // the listener.
    void setMaxPercent(int max);
    int getMaxPercent() const { return max_; }
    // Holds one listener, and a new one replaces it. It is called for changes made by touch, not
    // for setPercent.
    void addEventListener(EventCallback cb) { eventCb_ = std::move(cb); }
    std::string describe() const override;

protected:
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onSizeChanged() override;
    // Which ball is visible is decided in layoutParts, so a change of press state has to run it
    // again.
    void onPressStateChanged() override { layoutParts(); }

private:
    void layoutParts();
    // Takes a point in world coordinates and uses only its x within the slider; a slider without
    // width ignores it.
    void follow(Vec2 world);
    PicturePtr bar_;
    std::shared_ptr<LoadingBar> progress_;
    PicturePtr ball_, ballPressed_, ballDisabled_;
    // percent_ stays within 0..max_, and max_ is never below 1.
    int percent_ = 0, max_ = 100;
    EventCallback eventCb_;
};
using SliderPtr = std::shared_ptr<Slider>;

}  // namespace engine::ui
