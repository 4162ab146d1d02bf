// HeroAltarLayer: the home city's hero altar. The roster in pages of nine on the right, the
// shown hero's details on the left with send-out/recall and dismissal, and the hero screens'
// tab bar. Built from the roster reply the router fetched; a done dismissal rebuilds it from
// the server's new roster.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"
#include "engine/input/Touch.h"
#include "engine/ui/LayoutLoader.h"
#include "tool/JsonRead.h"

class HeroAltarLayer : public kit::Screen<HeroAltarLayer>, public DialogOwner {
public:
    ~HeroAltarLayer() override;
    static constexpr kit::Files kFiles{.layout = "mainMap/yingxiongjitan_1.json", .sheet = "pop/yingxiongjitan.plist",
                                       .texture = "pop/yingxiongjitan.png"};
    static inline const kit::RowKind kPage = {"mainMap/altar_page.json",
                                              {"cell_1", "cell_2", "cell_3", "cell_4", "cell_5", "cell_6", "cell_7",
                                               "cell_8", "cell_9"},
                                              "altar_page_"};
    static inline const kit::RowKind kCell = {"mainMap/altar_cell.json", {"head", "name", "out_flag", "selected"},
                                              "hero_cell_"};
    static constexpr int kZ = 10;
    static constexpr int kConfirmZ = 20;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "HeroAltarLayer"; }

    void onEnter() override;
    void onExit() override;

    void showHeroInfo(const json& details);

    // What a test and the tutorial's check read back.
    const json& heroData() const { return heroData_; }
    size_t clickId() const { return click_id_; }
    int pageIndex() const { return pageIndex_; }
    long long dTime() const { return dTime_; }
    size_t heroes() const { return heroes_; }

private:
    friend class kit::Screen<HeroAltarLayer>;
    void init(const json& roster);
    // Shares the router's cached roster rather than copying it: a long one is not copied on the
    // open nor freed on the close.
    void init(std::shared_ptr<const json> roster);
    bool touchBegan(engine::Touch& touch);
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch& touch);

    const json& entry(size_t index) const;
    engine::Node* cell(size_t index) const;
    void buildGrid();
    void markOut(size_t index, bool out);
    void select(size_t index);
    void turnedTo(int page);
    void startCooldown();
    void tick();
    void fadeAndClose();
    void goOut();
    void recall(const json& gid, int confrim);
    void recalled(const json& reply);
    void askSale();
    void showQuote(const json& reply);
    void confirmSale();
    void sold(const json& reply);
    void confirmWith(const char* textKey, const char* event);

    std::shared_ptr<const json> roster_;
    json heroData_ = json::object();
    size_t heroes_ = 0;
    size_t click_id_ = 1;
    int pageIndex_ = 1;
    long long dTime_ = 0;
    engine::Vec2 begin_{};
    // The grid's pages are made as they come into view; their cells draw from these.
    engine::ui::LayoutTemplatePtr cellLayout_;
    std::map<size_t, bool> outShown_;  // out flags changed since the roster came
    engine::TouchListenerPtr listener_;
};
