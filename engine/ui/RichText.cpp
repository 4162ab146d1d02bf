/*
 * Turns a list of elements into placed child nodes. Editing the list, the wrap width or the line
 * spacing just marks the layout dirty; formatText then runs when the widget enters the stage,
 * before its children are drawn, or when the line widths or measured size are asked for. It first
 * splits the elements into lines, measuring as it goes, and once the total height is known places
 * the lines from the top down.
 */
#include "engine/ui/RichText.h"

#include <algorithm>

#include "engine/ui/Text.h"

namespace engine::ui {

RichElement RichElement::makeText(int tag, Color3B color, uint8_t opacity, const std::string& text,
                                  const std::string& font, float fontSize) {
    RichElement e;
    e.kind = Kind::Text;
    e.tag = tag;
    e.color = color;
    e.opacity = opacity;
    e.text = text;
    e.font = font;
    e.fontSize = fontSize;
    return e;
}

RichElement RichElement::makeImage(int tag, Color3B color, uint8_t opacity, const std::string& picture,
                                   TextureResType type) {
    RichElement e;
    e.kind = Kind::Image;
    e.tag = tag;
    e.color = color;
    e.opacity = opacity;
    e.text = picture;
    e.resType = type;
    return e;
}

RichElement RichElement::makeNewLine(int tag) {
    RichElement e;
    e.kind = Kind::NewLine;
    e.tag = tag;
    return e;
}

std::shared_ptr<RichText> RichText::create() { return std::make_shared<RichText>(); }

void RichText::pushBackElement(const RichElement& e) { insertElement(e, elements_.size()); }

void RichText::insertElement(const RichElement& e, size_t index) {
    elements_.insert(elements_.begin() + long(std::min(index, elements_.size())), e);
    dirty_ = true;
}

void RichText::removeElement(size_t index) {
    if (index >= elements_.size()) return;
    elements_.erase(elements_.begin() + long(index));
    dirty_ = true;
}

void RichText::removeAllElements() {
    elements_.clear();
    dirty_ = true;
}

void RichText::setWrapWidth(float w) {
    wrap_ = std::max(0.0f, w);
    dirty_ = true;
}

void RichText::setVerticalSpace(float s) {
    vspace_ = s;
    dirty_ = true;
}

void RichText::onEnter() {
    Widget::onEnter();
    if (dirty_) formatText();
}

void RichText::beforeChildren(Renderer&, const Affine&) {
    // Children are drawn right after this: lay out first so a change shows this frame.
    if (dirty_) formatText();
}

const std::vector<float>& RichText::getLineWidths() {
    if (dirty_) formatText();
    return lineWidths_;
}

Size RichText::getMeasuredSize() {
    if (dirty_) formatText();
    return getContentSize();
}

namespace {
// Pieces a line may break between: a Latin word with its trailing blanks, or one other character.
std::vector<std::string> pieces(const std::string& s) {
    // Joined again, the pieces give the text back: "Go  on" splits into "Go  " and "on", and "café
    // au" into "caf", "é", " " and "au". Tabs and newlines count as letters of a word.
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t j = i;
        if (c < 0x80 && c != ' ') {
            while (j < s.size() && static_cast<unsigned char>(s[j]) < 0x80 && s[j] != ' ') ++j;
            while (j < s.size() && s[j] == ' ') ++j;
        } else if (c == ' ') {
            while (j < s.size() && s[j] == ' ') ++j;
        } else {
            // UTF-8 continuation bytes have the form 10xxxxxx and are taken along with their first
            // byte. At least one byte is used up, so the loop ends on malformed text too.
            j = i + 1;
            while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
        }
        out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}
}  // namespace

void RichText::formatText() {
    dirty_ = false;
    // rendered_ holds what the last layout made, so other children of the widget are left alone.
    for (auto& n : rendered_) n->removeFromParent();
    rendered_.clear();
    lineWidths_.clear();

    struct Item {
        NodePtr node;
        Size size;
    };
    std::vector<std::vector<Item>> lines(1);
    float x = 0;
    auto place = [&](NodePtr n, Size s) {
        // The x > 0 test lets an item wider than the wrap width stand alone on its line instead of
        // leaving an empty line before it.
        if (wrap_ > 0 && x > 0 && x + s.width > wrap_) {
            lines.emplace_back();
            x = 0;
        }
        lines.back().push_back({n, s});
        x += s.width;
    };
    for (auto& e : elements_) {
        if (e.kind == RichElement::Kind::NewLine) {
            lines.emplace_back();
            x = 0;
        } else if (e.kind == RichElement::Kind::Image) {
            auto pic = Picture::create();
            pic->load(e.text, e.resType);
            pic->setColor(e.color);
            pic->setOpacity(e.opacity);
            place(pic, pic->getContentSize());
        } else {
            TextStyle style;
            style.font = e.font;
            style.size = e.fontSize;
            // Merge pieces into one run per line so each line draws as few labels as possible.
            std::string run;
            float runWidth = 0;
            // Puts the run on the current line, so it has to be called before a new line is
            // opened. Until then x holds the sum of the pieces: if they came to 80 and the whole
            // run measures 78, x goes back by 2.
            auto flush = [&]() {
                if (run.empty()) return;
                auto t = Text::create(run, e.font, e.fontSize);
                t->setTextColor(Color4B(e.color, 255));
                t->setOpacity(e.opacity);
                lines.back().push_back({t, t->getContentSize()});
                x += t->getContentSize().width - runWidth;  // the measured run replaces the piece sum
                run.clear();
                runWidth = 0;
            };
            for (auto& p : pieces(e.text)) {
                float w = measureText(p, style).width;
                // With a wrap width of 100 and x at 80, a piece 30 wide starts a new line. x
                // includes what earlier elements put on this line.
                if (wrap_ > 0 && x > 0 && x + w > wrap_) {
                    flush();
                    lines.emplace_back();
                    x = 0;
                }
                run += p;
                runWidth += w;
                x += w;
            }
            // The last line stays open, and the next element goes on from x.
            flush();
        }
    }

    float total = 0;
    std::vector<float> heights;
    for (auto& l : lines) {
        float h = 0, w = 0;
        for (auto& it : l) {
            h = std::max(h, it.size.height);
            w += it.size.width;
        }
        heights.push_back(h);
        lineWidths_.push_back(w);
        total += h;
    }
    // An empty line has no height but still counts for the spacing: heights 20, 0 and 20 with a
    // space of 5 give 50.
    if (lines.size() > 1) total += vspace_ * float(lines.size() - 1);
    float width = wrap_ > 0 ? wrap_ : (lineWidths_.empty() ? 0 : *std::max_element(lineWidths_.begin(), lineWidths_.end()));
    setSizeFromContent(Size(width, total));
    float top = getContentSize().height;
    for (size_t i = 0; i < lines.size(); ++i) {
        float base = top - heights[i];
        float lx = 0;
        for (auto& it : lines[i]) {
            it.node->setAnchorPoint({0, 0});
            it.node->setPosition(lx, base);
            lx += it.size.width;
            addChild(it.node);
            rendered_.push_back(it.node);
        }
        top = base - vspace_;
    }
}

std::string RichText::describe() const { return Widget::describe() + " elements=" + std::to_string(elements_.size()); }

}  // namespace engine::ui
