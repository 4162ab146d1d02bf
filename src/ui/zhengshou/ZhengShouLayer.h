// ZhengShouLayer: the silver levy. A levy counts against the day's levies, a forced levy costs
// diamonds; each success shows its silver, yield and any treasure-map half, and tells the HUD (and
// the levy ranking when that opened it) about the new totals.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/PopScreen.h"
#include "tool/JsonRead.h"

class ZhengShouLayer : public kit::PopScreen<ZhengShouLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "zhengshou/zhengshou_1.json", .cacheKey = "zhengshou"};
    static inline const std::vector<std::string> kWidgets = {"close", "wanfajieshao", "zhengshou", "qiangzheng",
                                                             "times", "gold"};
    static constexpr int kMaxTimes = 50;
    static constexpr float kRelease = 0.3f;  // the levy button's rest after a reply
    const char* typeName() const override { return "ZhengShouLayer"; }

    // The result of one levy: the banner, and the half won when the reply names one. kind 1 levy, 2 forced.
    static void tip(int kind, const json& silver, const json& addition, const json& treasuremap);

private:
    friend class kit::Screen<ZhengShouLayer>;
    // parent: the levy ranking when it opened this screen.
    void init(std::weak_ptr<engine::Node> parent = {});
    void update_view();
    void impose();
    void imposed(const json& reply);
    void impress();
    void impressed(const json& reply);
    // What both levies do first on success: the levy task, then the ranking.
    void counted(const json& reply);
    void setLevyTouch(bool on);

    std::shared_ptr<json> data_;
    std::weak_ptr<engine::Node> parent_;
    bool hasParent_ = false;
};

// ZhenShouWanFaLayer: the levy's rules, a page of text over the levy screen.
class ZhenShouWanFaLayer : public kit::PopScreen<ZhenShouWanFaLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "zhengshou/zhengshouwanfajieshao_1.json"};
    static constexpr int kCloseTag = 3;
    const char* typeName() const override { return "ZhenShouWanFaLayer"; }

private:
    friend class kit::Screen<ZhenShouWanFaLayer>;
    void init();
};
