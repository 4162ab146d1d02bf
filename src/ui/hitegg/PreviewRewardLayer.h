// PreviewRewardLayer: every prize of the golden eggs, twelve to a page; a hero opens its card.
#pragma once

#include <string>
#include <vector>

#include "base/ListKit.h"
#include "tool/JsonRead.h"
#include "ui/hitegg/EggPopup.h"

class PreviewRewardLayer : public hitegg::EggPopup<PreviewRewardLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "hitegg/preview.json"};
    static inline const kit::RowKind kPage = {"hitegg/preview_page.json",
                                              {"box_1", "box_6", "box_12", "pic", "name"}, "preview_page_"};
    static inline const std::vector<std::string> kWidgets = {"card_view_bg", "card_view", "close", "pages", "dots"};
    const char* typeName() const override { return "PreviewRewardLayer"; }

    void update_preview();
    // Counted from 1; 0 before the first drawing and when there are no pages.
    int page() const { return page_; }

private:
    friend class kit::Screen<PreviewRewardLayer>;
    void init(const json& preview);
    // Takes a page counted from 1, and moves `page_` and the lit dot together.
    void turnedTo(int page);

    // A copy, so a redraw does not depend on the caller's record.
    json preview_;
    // Set by update_preview before the first turnedTo, which needs it as the number of dots.
    int pages_ = 0;
    int page_ = 0;
};
