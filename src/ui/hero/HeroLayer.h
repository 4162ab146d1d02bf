// HeroLayer: the hero list and equipment screen. The hero's half (figure, attributes, the four
// worn slots, the hero list) lies left of the screen's middle, the equipment list with the
// selected item's details right of it; a dragged picture is put on or taken off by the half it
// is released on.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "engine/input/Touch.h"
#include "tool/JsonRead.h"

namespace engine::ui {
class ImageView;
class ListView;
}  // namespace engine::ui

class HeroLayer : public kit::Screen<HeroLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "hero/yingxong_1.json", .cacheKey = "hero",
                                       .sheet = "pop/yingxiong.plist", .texture = "pop/yingxiong.png"};
    static inline const kit::RowKind kEntry = {"hero/hero_entry.json", {"head", "plate", "name"}, "hero_entry_"};
    static constexpr int kCells = 8;
    static constexpr int kSlots = 4;
    static constexpr float kDragSlack = 10;
    static constexpr float kSlide = 0.1f;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "HeroLayer"; }

    void onEnter() override;
    void onExit() override;

    // What a test reads back.
    int page() const { return page_; }
    int selectedCell() const { return select_; }
    int selectedSlot() const { return equip_select_; }
    int listStep() const { return listStep_; }
    const json& shownHero() const { return info_; }
    // The frames the touch listener picks now: the filled cells of the page, then the slots that
    // hold an item.
    std::vector<const engine::Node*> pickFrames() const;

private:
    friend class kit::Screen<HeroLayer>;
    enum class ItemAction { None, PutOn, TakeOff };

    void init();
    // The layout's named widgets, found once: each search by name would otherwise walk every
    // hero of the list, which comes before most of them in the layout.
    template <class T = engine::Node>
    T* widget(const std::string& name) const {
        auto it = parts_.find(name);
        return it != parts_.end() ? dynamic_cast<T*>(it->second) : kit::Screen<HeroLayer>::widget<T>(name);
    }
    void update_hero();
    void update_attri();
    void update_hero_equip();
    void update_equipments();
    void update_item(const json& item);
    void update_list();
    void scrollList(int by);
    // The hero at `index` of the reply's list, drawn on the list's row `row` (both from 1).
    void showHero(size_t index, size_t row);
    void turnPage(int by);
    void toggleAttri();
    void pressItemButton();
    void close();
    void closeFromTab();

    bool touchBegan(engine::Touch& touch);
    void touchMoved(engine::Touch& touch);
    void touchEnded(engine::Touch& touch);

    // Put on the selected list item; `dragged` is the picture that was dropped, if any.
    void equip(engine::Node* dragged);
    // Take off the item of the selected slot.
    void unequip(engine::Node* dragged);
    void slideHome(engine::Node* picture, engine::Vec2 home);
    // A dropped picture is out until its reply; a refusal or a failure slides it home.
    void awaitDrop(engine::Node* dragged);
    void dropRefused(engine::Node* dragged, engine::Vec2 home);
    // An equip or unequip request's end: the drop is over, and one that did not take slides home.
    std::function<void(kit::Outcome)> dropEnd(engine::Node* dragged, engine::Vec2 home);
    // A status-1 equip or unequip reply without its records: the general failure text, and the
    // picture slides home. Not the request's check, which would end the drop as an unreadable
    // reply does: at the next touch.
    bool unusable(const json& reply, engine::Node* dragged, engine::Vec2 home);
    void reportTutorial();
    void replaceFrom(const json& reply);

    json& equipments();
    const json& cellItem(int cell) const;
    engine::Node* cellPicture(int cell) const;
    engine::Node* slotPicture(int slot) const;
    bool cellPickable(int cell) const;
    bool slotPickable(int slot) const;
    void markCell(int cell);
    void markSlot(int slot);

    std::unordered_map<std::string, engine::Node*> parts_;  // nodes of the layout: live as long as the screen
    std::shared_ptr<json> data_;  // the cached "hero" reply, changed in place
    json info_;
    int page_ = 1;
    int select_ = 0;
    int equip_select_ = 0;
    bool attriShown_ = false;
    size_t listSelected_ = 1;
    int listStep_ = 0;
    ItemAction itemAction_ = ItemAction::None;

    engine::Node* picked_ = nullptr;  // a picture of the layout: lives as long as the screen
    engine::Vec2 pickedHome_;
    int pickedZ_ = 0;
    bool pickedFromList_ = false;
    engine::Node* hiddenLabel_ = nullptr;
    bool dragging_ = false;
    engine::Vec2 start_;
    // A dropped picture waiting for its reply; an unreadable reply never answers, so the next
    // touch sends it home.
    engine::Node* awaiting_ = nullptr;
    engine::Vec2 awaitingHome_;

    std::vector<engine::Vec2> slotTargets_;
    engine::TouchListenerPtr listener_;
};
