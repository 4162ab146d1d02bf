// BuZhenLayer: the line-up screen. Heroes are dragged from the column onto the shown
// formation's cells, moved, swapped and dragged off; the arrangement is edited here and saved as
// one cell list on close, before a switch (each only when changed) and before use.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "engine/input/Touch.h"
#include "tool/JsonRead.h"
#include "ui/buzhen/BuZhenRules.h"

namespace engine::ui {
class Button;
}

class BuZhenLayer : public kit::Screen<BuZhenLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "buzhen/buzhen_1.json", .cacheKey = "buzhen",
                                       .sheet = "pop/buzhen.plist", .texture = "pop/buzhen.png"};
    static inline const kit::RowKind kMatrixRow = {"buzhen/matrix_row.json", {"left", "right"}, "matrix_row_"};
    static constexpr int kFrames = 8;
    static constexpr float kDragSlack = 10;
    static constexpr float kSlide = 0.1f;
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "BuZhenLayer"; }

    void onEnter() override;
    void onExit() override;

    // What a test reads back.
    std::string table_to_string() const;
    const std::string& baseline() const { return baseline_; }
    long long shownMid() const;
    // The first formation, keys "1" to "11", whose cached record is in use; 0 for none.
    long long find_open() const;
    // What the touch listener picks now: where a drag starts (the hero frames, the cells that
    // hold a hero) and the cells of the shown formation that take a drop.
    std::vector<const engine::Node*> dragSources() const;
    std::vector<const engine::Node*> dropCells() const;

private:
    friend class kit::Screen<BuZhenLayer>;
    void init();
    json* find_hero(long long id);
    json& shown();
    const json& shown() const;
    buzhen::Lineup lineup() const;
    void commit(const buzhen::Lineup& l);

    void update_left_hero();
    void update_matrix();
    void update_list();
    void update_matrix_info();
    void markInUse(long long mid, bool on);
    void markSelected(int place, bool on);
    int placeOf(long long mid) const;
    long long midAt(int place) const;

    bool touchBegan(engine::Touch& touch);
    void touchMoved(engine::Touch& touch);
    void touchEnded(engine::Touch& touch);
    bool frameDraggable(size_t frame) const;
    bool cellDraggable(int cell) const;
    int targetCell(engine::Vec2 p) const;
    bool guideAllows(engine::Vec2 p) const;
    void dropHero(engine::Vec2 end, int target);
    void dropCell(engine::Vec2 end, int target);
    void finishMove(int source);

    void close();
    void switchTo(int place);
    void useShown();
    void levelUp();
    void sendUpdate(std::function<void(const json&)> onReply, std::function<void()> onFail = {});

    std::shared_ptr<json> data_;
    bool shownCached_ = true;  // the shown formation is the cached record itself
    long long shownKey_ = 0;
    json shownOwn_;
    std::string baseline_;

    std::shared_ptr<engine::Node> dragged_;  // a copy of a hero's head
    size_t draggedIndex_ = 0;
    int moved_ = 0;  // the moved cell
    engine::Vec2 movedStart_;
    bool dragFlag_ = false;
    engine::Vec2 start_;
    std::vector<engine::Vec2> cellHome_;

    std::vector<engine::ui::Button*> buttons_;  // by list place, from 1 (entry 0 unused)
    engine::TouchListenerPtr listener_;
    bool savePending_ = false;  // the save on close is out
};
