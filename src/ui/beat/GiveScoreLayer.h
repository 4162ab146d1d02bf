// GiveScoreLayer: the diamonds topped up during the event, the score they grant, and its claim.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/PopScreen.h"
#include "ui/beat/BeatLayer.h"

class GiveScoreLayer : public kit::PopScreen<GiveScoreLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "beat/chongzhisongjifen.json"};
    static inline const std::vector<std::string> kWidgets = {"bg", "already_pay", "get_score", "get_btn", "close"};
    const char* typeName() const override { return "GiveScoreLayer"; }

private:
    friend class kit::Screen<GiveScoreLayer>;
    void init(const json& reply, std::weak_ptr<BeatHost> host);
    void claim();
    void setLive(bool on);

    std::weak_ptr<BeatHost> host_;
};
