// pack: the bag. Every item the player owns in pages of sixteen cells, the selected item's
// details, and its sale or, for goods, its use, each after a confirmation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"
#include "engine/input/Touch.h"
#include "ui/pack/ItemGrid.h"
#include "tool/JsonRead.h"

class BagItem;
namespace engine::ui {
class PageView;
}

class pack : public kit::Screen<pack> {
public:
    static constexpr kit::Files kFiles{.layout = "pack/beibao_1.json", .cacheKey = "bag"};
    static inline const kit::RowKind kPage = {"pack/bag_page.json", itemGrid::cellNames(), "page_"};
    static constexpr const char* kSheets[] = {"pop/qianghua.plist", "pop/talent.plist"};
    static constexpr const char* kTextures[] = {"pop/qianghua.png", "pop/talent.png"};
    static constexpr int kPerPage = itemGrid::kPerPage;
    static constexpr size_t kMaxDots = itemGrid::kMaxDots;
    static constexpr float kTapSlack = 30;
    static constexpr int kConfirmZ = 20;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "pack"; }

    void onEnter() override;
    void onExit() override;

    void update_right(size_t index);
    void sale_later(const json& reply);

    // What a test reads back.
    size_t bSelect() const { return bSelect_; }
    int page() const { return page_; }
    bool dialogOpen() const { return dialogs_->Dialog; }
    BagItem* cell(size_t index) const;

private:
    friend class kit::Screen<pack>;
    void init();
    void buildPages();
    void showDots();
    void pressAction();
    void confirmSale(size_t index);
    void previewUse(size_t index);
    void sale(size_t index);
    void use(size_t index);
    void select(size_t index);
    void close();

    bool touchBegan(engine::Touch& touch);
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch& touch);

    json& list();
    const json& entry(size_t index) const;

    std::shared_ptr<json> data_;  // the cached "bag" reply, changed in place
    itemGrid::Grid cells_;
    std::shared_ptr<DialogOwner> dialogs_ = std::make_shared<DialogOwner>();
    size_t bSelect_ = 0;
    size_t pages_ = 0;
    int page_ = 1;
    engine::Vec2 start_;
    engine::TouchListenerPtr listener_;
};
