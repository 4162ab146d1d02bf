// HeroInheritLayer: hero inheritance. A giver is dragged into slot 1 and a receiver into slot 2,
// a mode is chosen, and the giver's experience and attributes pass on in that mode's share; the
// fourth mode, when offered, is free whenever its waiting time has run out. With its help panel
// and its before-and-after preview.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "dialog/ConfirmDialog.h"
#include "engine/input/Touch.h"
#include "tool/JsonRead.h"
#include "ui/mainMap/InheritRules.h"

class HeroInheritLayer : public kit::Screen<HeroInheritLayer>, public DialogOwner {
public:
    static constexpr kit::Files kFiles{.layout = "mainMap/chuancheng_1.json", .sheet = "pop/chuancheng.plist",
                                       .texture = "pop/chuancheng.png"};
    static inline const kit::RowKind kListHero = {"mainMap/inherit_hero.json", {"name"}, "list_hero_"};
    static inline const kit::RowKind kPortrait = {"mainMap/inherit_portrait.json", {"lv", "turn_badge", "turn_num"},
                                                  "portrait_"};
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "HeroInheritLayer"; }

    void onEnter() override;
    void onExit() override;

    void gainNetData();
    void updataUI();
    void chuancheng(int confirm);

    // A portrait with its level text and rebirth badge, as the slots and the preview draw it.
    static engine::NodePtr portrait(const std::string& screen, const json& hero, bool marks);

    bool bclick = true;
    int boxID() const { return boxID_; }
    const json& netData() const { return netData_; }
    long long dTime() const { return dTime_; }
    inheritRules::Slots slots() const { return slots_; }
    const json& listHero(size_t place) const;

private:
    friend class kit::Screen<HeroInheritLayer>;
    struct Ids {
        json gid1, gid2;
        int type;
    };
    void init(const json& reply);
    void fillList();
    void fillRows();
    bool touchBegan(engine::Touch& touch);
    void touchMoved(engine::Touch& touch);
    void touchEnded(engine::Touch& touch);
    void startDrag(size_t place, inheritRules::From from, engine::Vec2 at);
    void tryBoxes(engine::Vec2 at);
    void drawSlots();
    void startFree(long long seconds);
    void setFree();
    void tick();
    void askInherit();
    void send(Ids ids, int confirm);
    void inherited(const json& reply);
    void preview();
    engine::Vec2 centreOf(const std::string& name) const;
    bool offersFour() const;

    json data_;
    json netData_;  // null: no per-mode record at hand
    inheritRules::Slots slots_;
    int boxID_ = 1;
    long long dTime_ = 0;
    size_t dragged_ = 0;  // the place being dragged, 0 for none
    inheritRules::From from_ = inheritRules::From::List;
    bool click_end = false;
    engine::TouchListenerPtr listener_;
};

class HeroInheritPlayerMethod : public kit::Screen<HeroInheritPlayerMethod> {
public:
    static constexpr kit::Files kFiles{.layout = "mainMap/jichengwanfa_1.json"};
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "HeroInheritPlayerMethod"; }

private:
    friend class kit::Screen<HeroInheritPlayerMethod>;
    void init(const std::shared_ptr<HeroInheritLayer>& screen);
    std::weak_ptr<HeroInheritLayer> screen_;
};

class HeroInheritPreviewDialog : public kit::Screen<HeroInheritPreviewDialog> {
public:
    static constexpr kit::Files kFiles{.layout = "mainMap/chuanchengyulan_1.json"};
    static const std::vector<std::string> kWidgets;
    const char* typeName() const override { return "HeroInheritPreviewDialog"; }

    void onEnter() override;
    void onExit() override;
    // Fills one text panel ("b_" before, "a_" after) with two heroes.
    void show(const json& first, const json& second, const std::string& panel);

private:
    friend class kit::Screen<HeroInheritPreviewDialog>;
    void init(const json& reply, int mode, const std::shared_ptr<HeroInheritLayer>& screen);
    void setClick(bool on);
    std::weak_ptr<HeroInheritLayer> screen_;
};
