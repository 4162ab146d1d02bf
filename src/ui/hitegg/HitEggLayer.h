// HitEggLayer: the golden eggs. Three eggs, each hit for one reward or ten; the first two hit free
// whenever their cooldown has run out. After a shine on the egg the rewards go to a result
// pop-up, or a single hero to the hero dialog; the preview lists every prize.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "tool/JsonRead.h"

class HitEggLayer : public kit::Screen<HitEggLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "hitegg/jindan_1.json", .cacheKey = "hit_egg"};
    // An egg's countdown while it cools down: a backdrop and the time left over it.
    static inline const kit::RowKind kCountdownBg = {"hitegg/countdown_bg.json", {}, "cd_bg_"};
    static inline const kit::RowKind kCountdown = {"hitegg/countdown.json", {}, "cd_"};
    static const std::vector<std::string> kWidgets;
    static constexpr int kBlockerZ = 11;
    static constexpr int kPreviewZ = 20;
    static constexpr int kTenZ = 25;
    static constexpr int kHeroZ = 25;
    static constexpr int kNoticeZ = 30;
    static constexpr int kShineTag = 930;
    const char* typeName() const override { return "HitEggLayer"; }

    void onEnter() override;
    void onExit() override;

    void cd_state();
    void hit_btn_state();
    // Hits egg k (1 to 3), as its button does.
    void hit(int k);

    const json& data() const { return *data_; }
    long long cooldown(int k) const;
    bool shining() const { return shining_; }
    // The blocker this screen put on the running scene, while it is there.
    std::shared_ptr<engine::Node> blocker() const { return blocker_.lock(); }

private:
    friend class kit::Screen<HitEggLayer>;
    void init();
    void tapHit(int k);
    void hitDone(int k, const json& reply);
    void shine(int k, json reward);
    void handOn(json reward);
    void setButtons(bool on);
    void close();
    json& egg(int k);

    std::shared_ptr<json> data_;  // the cached "hit_egg" reply, updated in place
    std::weak_ptr<engine::Node> blocker_;
    engine::Node* popRoot_ = nullptr;
    engine::TouchListenerPtr listener_;
    bool shining_ = false;
};
