// qianghua: equipment strengthening. A paged grid of the player's equipment, the selected
// item's strengthening record, and single attempts or runs of up to ten.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "engine/input/Touch.h"
#include "ui/pack/ItemGrid.h"
#include "tool/JsonRead.h"

class BagItem;

class qianghua : public kit::Screen<qianghua> {
public:
    static constexpr kit::Files kFiles{.layout = "qianghua/qianghua_1.json", .cacheKey = "qianghua",
                                       .sheet = "pop/qianghua.plist", .texture = "pop/qianghua.png"};
    static inline const kit::RowKind kPage = {"qianghua/strengthen_page.json", itemGrid::cellNames(), "page_"};
    static constexpr const char* kBurst = "res/image/pop/strengthenpop_anim.png";
    static constexpr int kPerPage = itemGrid::kPerPage;
    static constexpr size_t kMaxDots = itemGrid::kMaxDots;
    static constexpr int kRunLength = 10;
    static constexpr float kPause = 0.6f;
    static constexpr float kTapSlack = 30;
    static constexpr float kTickSlack = 25;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "qianghua"; }

    void onEnter() override;
    void onExit() override;

    // Redraws the panel from a strengthening record ({info, rule}).
    void update_right(const json& record);
    // One attempt; `further` attempts of the run follow it.
    void strength(int further);
    void more(int further, const json& reply);

    // What a test reads back.
    size_t selected() const { return select_; }
    int page() const { return page_; }
    int ratetype() const { return ratetype_; }
    BagItem* cell(size_t index) const;
    // The cells of the shown page that the touch listener picks: those holding an item.
    std::vector<const engine::Node*> pickCells() const;

private:
    friend class kit::Screen<qianghua>;
    void init();
    void buildGrid();
    void showDots();
    void start(int further);
    void succeeded(int further, const json& reply);
    void failed(int further, const json& reply);
    void playBurst();
    void setIdle();
    void setButtons(bool enabled);
    void pick(size_t index);
    void close(bool report);

    bool touchBegan(engine::Touch& touch);
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch& touch);

    const json& item(size_t index) const;
    bool pickable(size_t index) const;

    std::shared_ptr<json> data_;  // the cached "qianghua" reply
    json record_;                 // the record on the panel
    itemGrid::Grid cells_;
    size_t count_ = 0;
    size_t pages_ = 1;
    size_t select_ = 1;
    int page_ = 1;
    int ratetype_ = 0;
    json begin_id_;
    engine::Vec2 start_;
    engine::TouchListenerPtr listener_;
};
