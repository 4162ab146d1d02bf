// A two-state box: a tap toggles the cross and reports selected or unselected.
#pragma once

#include <functional>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// Selection is kept apart from the enabled and bright state: a dimmed box still shows its cross
// when selected, and only the background changes.
class CheckBox : public Widget {
public:
    enum class EventType { Selected, Unselected };
    using EventCallback = std::function<void(CheckBox* sender, EventType type)>;

    static std::shared_ptr<CheckBox> create(const std::string& background = {}, const std::string& cross = {},
                                            TextureResType type = TextureResType::Local);
    CheckBox();
    const char* typeName() const override { return "CheckBox"; }

    void loadTextures(const std::string& background, const std::string& cross,
                      TextureResType type = TextureResType::Local);
    // Optional: while this picture is empty, a dimmed box greys its normal background instead.
    void loadTextureBackGroundDisabled(const std::string& name, TextureResType type = TextureResType::Local);
    // Setting the state from code reports nothing; only a tap does.
    void setSelected(bool on);
    bool isSelected() const { return selected_; }
    // Holds one listener; a second call replaces the first.
    void addEventListener(EventCallback cb) { eventCb_ = std::move(cb); }
    std::string describe() const override;

protected:
    void onTouchEnded(Touch& touch) override;
    void onPressStateChanged() override;
    void onSizeChanged() override;

private:
    void layoutPictures();
    // Created in the constructor and never null. The cross has the highest z order of the three,
    // so it is drawn over either background.
    PicturePtr back_, cross_, backDisabled_;
    bool selected_ = false;
    EventCallback eventCb_;
};
using CheckBoxPtr = std::shared_ptr<CheckBox>;

}  // namespace engine::ui
