// A one-line text entry. A tap focuses it and typed text arrives through the event dispatcher's
// text input target (SDL text input on desktop, the harness in tests).
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class EditBox : public Widget, public TextInputTarget {
public:
    enum class InputFlag { Normal, Password };
    enum class KeyboardReturnType { Default, Done, Send, Search, Go, Next };
    enum class EventType { Began, Changed, Returned, Ended };
    using EventCallback = std::function<void(EditBox* sender, EventType type)>;

    static std::shared_ptr<EditBox> create(Size size = {200, 40}, const std::string& background = {},
                                           TextureResType type = TextureResType::Local);
    EditBox();
    ~EditBox() override;
    const char* typeName() const override { return "EditBox"; }

    void setText(const std::string& utf8);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& utf8);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceholderFontColor(Color3B c);
    void setPlaceholderFontName(const std::string& font);
    void setPlaceholderFontSize(float size);
    void setFontName(const std::string& font);
    void setFontSize(float size);
    void setFontColor(Color3B c);
    Color3B getFontColor() const { return fontColor_; }
    // In characters (code points); 0 or less for no limit.
    void setMaxLength(int chars) { maxLength_ = chars; }
    int getMaxLength() const { return maxLength_; }
    void setInputFlag(InputFlag f);
    InputFlag getInputFlag() const { return flag_; }
    void setReturnType(KeyboardReturnType t) { returnType_ = t; }
    KeyboardReturnType getReturnType() const { return returnType_; }
    void setBackground(const std::string& name, TextureResType type = TextureResType::Local);
    void addEventListener(EventCallback cb) { eventCb_ = std::move(cb); }

    // What the box shows: the text (masked for passwords) or the placeholder.
    std::string displayedText() const;
    Text* getTextRenderer() const { return label_.get(); }

    // Focus: typed text goes here until finishInput or another box takes it.
    void attachWithIME();
    void detachWithIME();
    bool isFocused() const;

    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void clearText() override;
    void finishInput() override;

    void onExit() override;
    std::string describe() const override;

protected:
    bool onTouchBegan(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onSizeChanged() override;

private:
    void refresh();
    void fire(EventType t);
    std::string text_, placeholder_;
    std::string fontName_, placeholderFont_;
    float fontSize_ = 20, placeholderSize_ = 20;
    Color3B fontColor_ = Color3B::white();
    Color3B placeholderColor_{160, 160, 160};
    int maxLength_ = 0;
    InputFlag flag_ = InputFlag::Normal;
    KeyboardReturnType returnType_ = KeyboardReturnType::Default;
    PicturePtr bg_;
    std::shared_ptr<Text> label_;
    EventCallback eventCb_;
};
using EditBoxPtr = std::shared_ptr<EditBox>;

// The same entry under the name the layouts and screens also use; the accessors match.
class TextField : public EditBox {
public:
    static std::shared_ptr<TextField> create(const std::string& placeholder = {}, const std::string& font = {},
                                             float fontSize = 20);
    const char* typeName() const override { return "TextField"; }
    void setString(const std::string& s) { setText(s); }
    const std::string& getString() const { return getText(); }
    void setPlaceHolderColor(Color3B c) { setPlaceholderFontColor(c); }
    void setTextColor(Color3B c) { setFontColor(c); }
    void setMaxLengthEnabled(bool on) { maxEnabled_ = on; applyMax(); }
    void setMaxLength(int chars) { max_ = chars; applyMax(); }
    void setPasswordEnabled(bool on) { setInputFlag(on ? InputFlag::Password : InputFlag::Normal); }
    bool isPasswordEnabled() const { return getInputFlag() == InputFlag::Password; }

private:
    void applyMax() { EditBox::setMaxLength(maxEnabled_ ? max_ : 0); }
    bool maxEnabled_ = false;
    int max_ = 0;
};
using TextFieldPtr = std::shared_ptr<TextField>;

// Number of UTF-8 characters; a stray continuation byte counts as one.
size_t utf8Length(const std::string& s);
// The first `chars` characters of s, never cutting one in half.
std::string utf8Prefix(const std::string& s, size_t chars);

}  // namespace engine::ui
