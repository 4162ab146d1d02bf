// HeroAchieveLayer: the hero manual. Every hero the server lists, in pages of nine, those the
// player owns at full strength and the others faded, each with the bonus owning it adds; beside
// them the collection's summed bonuses; a button to the collection achievements.
#pragma once

#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "tool/JsonRead.h"

class HeroAchieveLayer : public kit::Screen<HeroAchieveLayer> {
public:
    ~HeroAchieveLayer() override;
    static constexpr kit::Files kFiles{.layout = "mainMap/yingxiongchengjiu_1.json",
                                       .sheet = "pop/yingxiongchengjiu.plist", .texture = "pop/yingxiongchengjiu.png"};
    static inline const kit::RowKind kPage = {"mainMap/manual_page.json",
                                              {"cell_1", "cell_2", "cell_3", "cell_4", "cell_5", "cell_6", "cell_7",
                                               "cell_8", "cell_9"},
                                              "book_page_"};
    static inline const kit::RowKind kCell = {"mainMap/manual_cell.json", {"frame", "head", "name", "bonus", "own"},
                                              "book_cell_"};
    static constexpr float kDotGap = 40;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "HeroAchieveLayer"; }

    void onEnter() override;
    void onExit() override;

    // A book entry's bonus text.
    static std::string getAddType(const json& entry);
    int page() const { return page_; }
    size_t pages() const { return pages_; }

private:
    friend class kit::Screen<HeroAchieveLayer>;
    void init(const json& reply);
    // Shares the router's cached reply: a long book is not copied on the open nor freed on the close.
    void init(std::shared_ptr<const json> reply);
    void buildPages();
    // The book, read by position: an array only.
    const json& book() const;
    void buildDots();
    void showTotals(const json& addition);
    void turnedTo(int page);
    void openAchievements();
    float dotX(size_t k) const;

    // The book's pages are made as they come into view, from these.
    std::shared_ptr<const json> reply_;
    engine::ui::LayoutTemplatePtr cellLayout_;
    int page_ = 1;
    size_t pages_ = 0;
    engine::TouchListenerPtr listener_;
};
