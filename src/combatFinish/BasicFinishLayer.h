// The shell every result screen is built on (veil, shine, stars, panel), and the base of the
// result screens with the common controls: share, replay, confirm and the tip line.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Files.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "tool/JsonRead.h"

class BasicFinishLayer : public engine::Layer {
public:
    static constexpr kit::Files kFiles{.layout = "combatFinish/basic_finish.json"};
    static inline const std::vector<std::string> kWidgets = {"shine", "star_slot_1", "star_slot_2", "star_slot_3",
                                                              "finish_panel"};
    static constexpr float kStarStep = 0.3f;

    static std::shared_ptr<BasicFinishLayer> create();
    const char* typeName() const override { return "BasicFinishLayer"; }

    // Stars the win code earns: 1 to 3 when won, none otherwise.
    static int starCount(long long win);
    static const char* shinePicture(long long win);
    int landed() const { return landed_; }

private:
    void init();
    void startStar(int k);
    void land(int k);
    engine::Node* root_ = nullptr;
    int stars_ = 0;
    int landed_ = 0;
};

// The report in COMBAT_INFO (an empty object when there is none) and its info.
const json& finishReport();
const json& finishInfo();
long long finishWin();
// A number from a reply, printed whole ("12", never "12.000000").
std::string wholeText(const json& value);
// A picture that the web build reads as a single file under the image root.
void finishPicture(engine::ui::ImageView* view, const std::string& name, const char* webFolder);

// What the share of a screen sends: none when the kind offers no share.
struct FinishShare {
    std::string controller;  // empty: never shared
    std::vector<std::string> fields;  // of win, l, s, id (mission), id (info), touid, report
};
json finishShareFields(const std::vector<std::string>& fields);

class FinishLayer : public engine::Layer {
public:
    static constexpr const char* kControls = "combatFinish/finish_controls.json";
    static constexpr const char* kRows = "combatFinish/finish_rows.json";
    static inline const std::vector<std::string> kControlWidgets = {
        "share_btn", "share_off", "diamond", "x2", "replay_btn", "confirm_btn", "tips_bar",
        "tip_1", "tip_2", "tip_3", "tip_4", "tip_5", "character_plan"};
    static inline const std::vector<std::string> kRowWidgets = {
        "title_line", "left_text", "left_bar", "left_icon", "left_amount", "right_text", "right_bar",
        "right_icon", "right_amount", "gain_icon", "item_name", "item_frame", "item_pic"};

    bool shareOffered() const;
    BasicFinishLayer* shell() const { return shell_.get(); }

protected:
    // Shell first, then the rows layout; the screen fills its rows, then calls addControls.
    void buildShell();
    void addControls(bool shareCondition, FinishShare share);
    template <class T = engine::Node>
    T* row(const std::string& name) const;
    void showTitle(const std::string& text);
    // A reward row in the left or right column: text above, bar, icon and "+amount".
    void showColumn(const char* side, const std::string& text, const std::string& icon, const char* webFolder,
                    const std::string& amount, float size, bool green);
    // The rows and controls a click or reply may reach only while the screen lives.
    std::weak_ptr<FinishLayer> weakFinish();
    virtual void beforeReplay() {}
    virtual void leave() = 0;
    // The share and replay taps; a battle kind with its own scene or share takes them over.
    virtual void share();
    virtual void replay();

private:
    void confirm();
    void shareAnswered(const json& reply);
    std::shared_ptr<BasicFinishLayer> shell_;
    engine::Node* rows_ = nullptr;
    engine::Node* controls_ = nullptr;
    FinishShare share_;
};

template <class T>
T* FinishLayer::row(const std::string& name) const {
    return rows_ ? engine::ui::findWidgetAs<T>(rows_, name) : nullptr;
}

// Pop to the main scene; with `heroInfo` the player record is refreshed through the router.
void finishPopToRoot(bool heroInfo);
