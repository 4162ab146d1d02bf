// SoulLayer: fits souls onto heroes. Eight sites left of x 510 around the hero's card, the bag
// right of it; souls are dragged bag → site, site → site and site → bag, and the shown soul is
// levelled, converted into base souls, and bag slots are bought (SoulOperations.cpp).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"
#include "engine/input/Touch.h"
#include "tool/JsonRead.h"

class SoulLayer : public kit::Screen<SoulLayer>, public DialogOwner {
public:
    static constexpr kit::Files kFiles{.layout = "soul/shenghunxingdian_1.json", .cacheKey = "soul",
                                       .sheet = "pop/shenghunxingdian.plist", .texture = "pop/shenghunxingdian.png"};
    static inline const kit::RowKind kHeroCell = {"soul/hero_cell.json", {"head"}, "hero_cell_"};
    static constexpr int kSites = 8;
    static constexpr float kDragSlack = 10;
    static constexpr float kDropSlack = 15;
    static constexpr float kBagLeft = 510;
    static constexpr float kSlide = 0.1f;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "SoulLayer"; }

    void onEnter() override;
    void onExit() override;

    // What a test reads back.
    const json& shownHero() const { return hero_; }
    const json& shownSoul() const { return soul_; }
    const json& pack() const;
    int siteMemory() const { return siteMemory_; }
    int selectedPlace() const { return select_; }

private:
    friend class kit::Screen<SoulLayer>;

    void init();
    void update_hero();
    void update_hero_soul();
    void update_soul_info();
    void update_hero_list();
    void update_soul_pack();

    // The hero at `place` of the reply's list, on the list's row `row` (both from 1).
    void pickHero(int place, int row);
    void turnPage(int by);
    void openTower();
    void openRules();

    bool touchBegan(engine::Touch& touch);
    void touchMoved(engine::Touch& touch);
    void touchEnded(engine::Touch& touch);
    void askSoul(const json& soul, int bagSlot);
    void dropBagSoul(int pageSlot, int site, engine::Vec2 siteCentre);
    void dropSiteSoul(int source, int site, engine::Vec2 siteCentre, engine::Vec2 end);
    void slideHome(engine::Node* picture, engine::Vec2 home);
    // Draws the sites, the shown soul and the bag once a drop's slide is over.
    std::function<void()> redrawAfterDrop();
    void slideAndReturn(engine::Node* picture, engine::Vec2 to, engine::Vec2 home, std::function<void()> then = {});

    // SoulOperations.cpp
    void bindOperations();
    void levelUp();
    void convertPreview();
    void convertCommit(const json& sid);
    void askUnlock(long long slot);
    void unlock(long long slot);
    void reloadPage(const json& page);

    // A drag's request: a refusal or a failure slides the dragged picture home.
    kit::Request drag(const char* key, json fields, std::span<const kit::Refusal> refusals, engine::Node* picture,
                      engine::Vec2 home);
    json& site(int k);
    const json& siteInfo(int k) const;
    bool siteHasSoul(int k) const;
    long long siteLock(int k) const;
    json& packRecord();
    const json& bagEntry(int pageSlot) const;
    bool sameSoul(const json& a, const json& b) const;
    void markBag(int pageSlot);

    std::shared_ptr<json> data_;
    json hero_;
    json soul_;
    int select_ = 1;
    int siteMemory_ = 0;

    int dragBag_ = 0;   // page slot of the dragged bag soul
    int dragSite_ = 0;  // site of the dragged site soul
    engine::Node* dragPic_ = nullptr;  // a picture of the layout: lives as long as the screen
    engine::Vec2 dragHome_;
    bool dragging_ = false;
    engine::Vec2 start_;
    engine::TouchListenerPtr listener_;
};
