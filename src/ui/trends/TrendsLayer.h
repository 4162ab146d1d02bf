// TrendsLayer: the news pop-up over the main scene, with its do-not-show-again tick.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ListView.h"
#include "tool/JsonRead.h"

// Holds the state of the news pop-up between its building and its closing. The private init takes
// the server's reply and is reached through the befriended base class, so callers do not build the
// content themselves. The tick picture and the flag change together: the picture is visible
// exactly when noMore_ is true, starting from hidden and false.
class TrendsLayer : public kit::Screen<TrendsLayer> {
public:
    static constexpr const char* kPanel = "image/pop/trendspop_bg.png";
    static constexpr float kListWidth = 570, kListHeight = 370;
    static inline const kit::RowKind kNewsItem = {"trends/news_item.json", {"news_text"}, "news_item_"};
    static inline const std::vector<std::string> kBuilt = {"panel", "close_btn", "tick_btn", "tick", "caption",
                                                           "news_list", "news_text"};
    const char* typeName() const override { return "TrendsLayer"; }

    void onEnter() override;
    void onExit() override;

    bool noMore() const { return noMore_; }

private:
    friend class kit::Screen<TrendsLayer>;
    void init(const json& reply);
    void onTick();
    void onClose();

    std::shared_ptr<engine::Sprite> tick_;
    bool noMore_ = false;
};
