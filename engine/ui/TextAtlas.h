// Text drawn from a strip of equal cells (digits): the cell of character c is c - startChar,
// counted left to right, top to bottom.
#pragma once

#include "engine/ui/Widget.h"

namespace engine::ui {

class TextAtlas : public Widget {
public:
    static std::shared_ptr<TextAtlas> create(const std::string& text = {}, const std::string& charMapFile = {},
                                             int itemWidth = 0, int itemHeight = 0, char startChar = '0');
    const char* typeName() const override { return "TextAtlas"; }
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     char startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    std::string describe() const override { return Widget::describe() + " text=\"" + text_ + "\""; }

private:
    void rebuild();
    std::string text_, map_;
    int w_ = 0, h_ = 0;
    char start_ = '0';
    NodePtr label_;
};

}  // namespace engine::ui
