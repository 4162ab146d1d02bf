/*
 * Builds a one-line message node from text and picture pieces, placing each where the one before
 * it ended.
 */
#include "base/IconTextLine.h"

#include "commonData/StringTable.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace kit {

engine::NodePtr line(const std::string& name, std::initializer_list<std::pair<engine::NodePtr, float>> pieces) {
    auto content = engine::Node::create();
    content->setName(name);
    float x = 0;
    for (const auto& piece : pieces) {
        piece.first->setAnchorPoint({0, 0.5f});
        piece.first->setScale(piece.second);
        piece.first->setPosition(x, 0);
        // A piece 100 wide at scale 0.5 takes 50, so the next one starts at 54.
        x += piece.first->getContentSize().width * piece.second + 4;
        content->addChild(piece.first);
    }
    // The width includes the gap after the last piece; with no pieces it is 0.
    content->setContentSize({x, 40});
    return content;
}

engine::NodePtr lineText(const std::string& text, float size, const char* name) {
    auto t = engine::ui::Text::create(text, STRING.TYPE(), size);
    t->setName(name);
    return t;
}

engine::NodePtr lineIcon(const std::string& frame, const char* name) {
    auto i = engine::ui::ImageView::create(frame, engine::ui::TextureResType::Plist);
    i->setName(name);
    return i;
}

}  // namespace kit
