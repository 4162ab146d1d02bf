// Text in a bitmap font (.fnt); the engine's label draws it, this widget gives it touch and size.
#pragma once

#include "engine/ui/Widget.h"

namespace engine::ui {

class TextBMFont : public Widget {
public:
    static std::shared_ptr<TextBMFont> create(const std::string& text = {}, const std::string& fntFile = {});
    const char* typeName() const override { return "TextBMFont"; }
    void setFntFile(const std::string& file);
    const std::string& getFntFile() const { return file_; }
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    std::string describe() const override { return Widget::describe() + " text=\"" + text_ + "\""; }

private:
    void rebuild();
    std::string text_, file_;
    NodePtr label_;
};

}  // namespace engine::ui
