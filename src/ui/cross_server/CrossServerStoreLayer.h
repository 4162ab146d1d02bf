// CrossServerStoreLayer: the exploit store. Items in a sideways strip, the selected one's panel
// with its gains for the buyer and for his server, and the last four purchases of the ladder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "tool/JsonRead.h"

class CrossServerStoreLayer : public kit::Screen<CrossServerStoreLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "cross_server/kfsc_1.json", .cacheKey = "cross_server_store"};
    static inline const kit::RowKind kCell = {"cross_server/kfsc_cell.json", {"kind_img"}, "item_"};
    static constexpr int kLogRows = 4;
    static const std::vector<std::string> kWidgets;
    ~CrossServerStoreLayer() override;
    const char* typeName() const override { return "CrossServerStoreLayer"; }

    void onEnter() override;
    void onExit() override;

    // What a test reads back: the place in the list of the selected item (from 1; 0 for none).
    size_t check() const { return check_; }

private:
    friend class kit::Screen<CrossServerStoreLayer>;
    void init();

    void fillStrip();
    void select(size_t place);
    void drawItem();
    void drawLog();
    void buy();
    void closeScreen();

    std::shared_ptr<json> data_;
    size_t check_ = 0;
};
