// MineMapLayer: the mine field, a paged screen of mines over the home city. The player starts
// mining a free mine, seizes another player's through a battle, or gives up the one they hold;
// the server keeps the mines, the client shows one page at a time.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "commonData/MineMapInfo.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "manager/RouterScreens.h"
#include "tool/JsonRead.h"

// The field's decisions, as functions of the reply.
namespace mine {

inline constexpr double kFullTime = 14400;
inline constexpr double kStripFactor = 156;
inline constexpr int kMaxMines = 16;
inline constexpr int kBadgeTag = 111, kNextTag = 222, kNextCaptionTag = 333, kPrevTag = 444, kPrevCaptionTag = 555;

// The time strip's horizontal stretch for the seconds left, kept within 0 and 156.
double stripFactor(double timeLeft);
// Whether the player may act on this mine: they hold none, or it is theirs.
bool actionLive(const json& log, const json& mine);
// Entry i (from 1) of a page's list, an array or an object keyed "1", "2", ...; null when absent.
const json& entry(const json& list, size_t i);
// How many slots the list runs to: its length, or its highest key up to 16.
size_t listLength(const json& list);
// The hint key of a refusal of mine/<method>.
const char* refusalKey(const std::string& method, long long status);
// The action button's caption key: by status, and for the player's own mine whether time is left.
const char* actionCaption(long long status, double timeLeft);

}  // namespace mine

class MineMapLayer : public engine::Layer, public RefreshableScreen {
public:
    static constexpr const char* kWorldSheet = "map/wold_mine.plist";
    static constexpr const char* kPopSheet = "pop/mine.plist";
    static constexpr int kDialogZ = 15;
    static constexpr int kSilverHintZ = 30;
    static constexpr int kBannerZ = 50;

    static std::shared_ptr<MineMapLayer> create(const json& reply);
    const char* typeName() const override { return "MineMapLayer"; }

    void showMine();
    std::shared_ptr<engine::Sprite> combatSprite(const json& mine);
    void kaicai(const json& mine);
    void qinagGong(const json& mine);
    void fangqi();
    // The refresh after a battle: the page it showed, asked for again.
    void updataLayer(const json& ignored) override;

    const json& data() const { return data_; }
    long long page() const { return page_; }
    bool Dialog = false;

    void onEnter() override;
    void onExit() override;

private:
    void init(const json& reply);
    void showTip();
    void loadPage(long long p, long long pageAfter, bool overlay);
    void reload();
    void beClick(int tag);
    void touchEnded(engine::Touch& touch);

    json data_;
    long long page_ = 1;
    MineMapInfo mineMapInfo;
    std::map<int, json> mines_;  // each drawn mine's entry, by its tag
    std::set<std::string> loggedOff_;  // mines already logged as having no slot
    engine::TouchListenerPtr listener_;
};
