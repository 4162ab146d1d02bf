// BelleFeteLayer: the home city's rune trade. Five trading sites, some opened by the server; the
// player picks an open one and trades there for free, for silver or for gold, or makes a batch
// trade, and the server names the site that is current next. Its own button leads to the tavern.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "engine/input/Touch.h"
#include "tool/JsonRead.h"

class BelleFeteLayer : public kit::Screen<BelleFeteLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "mainMap/zhennvjisi_1.json", .sheet = "pop/zhennvjisi.plist",
                                       .texture = "pop/zhennvjisi.png"};
    // A batch trade's result: the backdrop and a row per rune, where each row lands.
    static inline const kit::RowKind kBatch = {"mainMap/rune_batch.json",
                                               {"batch_backdrop", "batch_row_1", "batch_row_2", "batch_row_3", "batch_rune_1",
                                                "batch_rune_2", "batch_rune_3", "batch_count_1", "batch_count_2", "batch_count_3"},
                                               "batch_result_"};
    static constexpr int kHintZ = 15;
    // Above the layout, so the falling runes pass in front of the sites and buttons.
    static constexpr int kFallZ = 30;
    static constexpr float kFallTime = 0.5f, kFallDrop = 330, kBatchShown = 1.5f;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "BelleFeteLayer"; }

    void onEnter() override;
    void onExit() override;

    // Applies a successful trade (a `trade` or a `trade_batch` reply) to the screen.
    void updataUI(const json& reply);

    // What a test reads back.
    const json& data() const { return *data_; }
    int INDEX() const { return INDEX_; }

private:
    friend class kit::Screen<BelleFeteLayer>;
    void init(const json& reply);
    bool touchBegan(engine::Touch& touch);
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch& touch);

    enum class Trade { Silver, Free, Gold, Batch };
    void trade(Trade kind);
    void showSites(const json& reply);
    void swapFree(const json& reply);
    void drawBalance(int rune);
    void putMarker();
    void writeSiteTexts();
    void dropRow(int site, const json& reply);
    void dropBatch(const json& reply);
    void close();
    void toTavern();

    std::shared_ptr<json> data_;
    int INDEX_ = 1;
    engine::Vec2 begin_{};
    engine::TouchListenerPtr listener_;
};
