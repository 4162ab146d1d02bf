// TavernLayer: the home city's tavern. Three tabs (two lists of heroes to recruit, one of
// leap-card bundles), each entry priced in one of the three runes; the balances come from the
// opening reply and change only with purchases. Its own button leads to the rune trade.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"
#include "tool/JsonRead.h"

class TavernLayer : public kit::Screen<TavernLayer>, public DialogOwner {
public:
    ~TavernLayer() override;
    static constexpr kit::Files kFiles{.layout = "mainMap/jiuguan_1.json", .sheet = "pop/jiuguan.plist",
                                       .texture = "pop/jiuguan.png"};
    static inline const kit::RowKind kHeroCell = {
        "mainMap/tavern_hero.json", {"portrait", "type_icon", "plate", "name", "star_1", "isown", "closed", "selected"},
        "tavern_cell_"};
    static inline const kit::RowKind kCardCell = {"mainMap/tavern_card.json", {"picture", "plate", "name", "selected"},
                                                  "tavern_cell_"};
    static constexpr const char* kRecruitEvent = "ZLheroRecruit";
    static constexpr int kConfirmZ = 15, kGainZ = 12, kToastZ = 10;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "TavernLayer"; }

    void onEnter() override;
    void onExit() override;

    void initList(const json& list);
    void showHeroInfo(const json& hero);
    void showCardInfo(const json& bundle);
    void heroRecruit();

    // What a test reads back.
    const json& data() const { return *data_; }
    int markID() const { return markID_; }
    int clickId() const { return clickId_; }
    size_t cellCount() const { return list_.size(); }

private:
    friend class kit::Screen<TavernLayer>;
    // The reply of `get_list` for `tab`: the router opens on tab 1.
    void init(const json& reply, int tab = 1);
    void switchTab(int tab);
    void select(size_t index);
    void askRecruit();
    void buyBundle();
    bool paid(const json& reply);
    void drawBalance(int rune);
    void drawRune(const std::string& prefix, int rune);
    void close();
    void toRuneTrade();
    json* selectedEntry();

    std::shared_ptr<json> data_;
    int markID_ = 1;
    // The tab the list on screen came from: after a refused switch markID names the tapped tab
    // while the old list stays, and its cells keep their own details and purchase.
    int listTab_ = 1;
    int clickId_ = 1;
    json list_ = json::array();  // the current list's entries, in cell order
    json click_data;             // the hero whose recruitment awaits confirmation
    size_t clickCell_ = 0;       // and its cell
};
