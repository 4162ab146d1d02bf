// MysticalStoreLayer: the home city's store of equipment in limited stock. Twelve cells, the
// selected item's details with its stock, a buy button with a cooldown between purchases and the
// last three buyers. It takes no part in the tutorial.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "tool/JsonRead.h"

class MysticalStoreLayer : public kit::Screen<MysticalStoreLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "mainMap/shangdian_1.json", .sheet = "pop/shangdian.plist",
                                       .texture = "pop/shangdian.png"};
    static inline const kit::RowKind kCell = {"mainMap/store_cell.json",
                                              {"frame", "glow", "icon", "vip_mark", "vip_num", "selected"}, "store_cell_"};
    static constexpr int kHintZ = 15, kBoughtZ = 11;
    static constexpr int kCountdownTag = 4901;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "MysticalStoreLayer"; }

    void onEnter() override;
    void onExit() override;

    void initList();
    void updataItem(const json& details);
    void updataMeg();
    void Buy();

    // What a test reads back.
    const json& data() const { return data_; }
    const json& info() const { return info_; }
    int thIndex() const { return thIndex_; }
    long long dTime() const { return dTime_; }
    size_t cellCount() const { return ths_.size(); }

private:
    friend class kit::Screen<MysticalStoreLayer>;
    void init(const json& reply);
    void select(size_t index);
    void moveSelection(size_t index);
    void startCooldown(long long seconds);
    void tick();
    void close();
    const json* entryOf(size_t index) const;

    json data_;
    json info_ = json::object();
    // Each cell's entry, in cell order, and the cells themselves.
    json ths_ = json::array();
    std::vector<engine::ui::WidgetPtr> cells_;
    int thIndex_ = 0;
    // The cell whose entry the details and the large picture show.
    int shownIndex_ = 0;
    long long dTime_ = 0;
    engine::TouchListenerPtr listener;
};
