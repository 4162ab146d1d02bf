// BeatSelectLayer: the two hammers. It leaves the box field in sight (no shade) and stays open
// after a hit, so the player can hit again or pick another box.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "ui/beat/BeatLayer.h"

class BeatSelectLayer : public kit::Screen<BeatSelectLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "beat/xuanzechuizi.json"};
    static inline const std::vector<std::string> kWidgets = {"bg", "btn1", "btn2", "close"};
    const char* typeName() const override { return "BeatSelectLayer"; }

private:
    friend class kit::Screen<BeatSelectLayer>;
    void init(std::weak_ptr<BeatHost> host);
    void hit(int hammer);
    void hitDone(int hammer, const json& reply);

    std::weak_ptr<BeatHost> host_;
};
