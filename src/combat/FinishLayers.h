// The result screens of the battle types, by class name. A class that has no screen yet gets
// the stand-in result layer, which names the class and leaves the battle on confirm.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Screen.h"

class FinishStandInLayer : public kit::Screen<FinishStandInLayer> {
public:
    static constexpr const char* kLayout = "combat/finish_standin.json";
    static inline const std::vector<std::string> kWidgets = {"finish_class", "confirm_btn"};
    const char* typeName() const override { return "FinishStandInLayer"; }
    const std::string& resultClass() const { return class_; }

private:
    friend class kit::Screen<FinishStandInLayer>;
    void init(std::string resultClass);
    std::string class_;
};

// The result screen of a class (PvEFinishLayer, PvPFinishLayer, ...).
engine::NodePtr createFinishLayer(std::string_view resultClass);

// Leaving a battle without a result screen, or past one: the web host is told the battle is
// over; the client pops back to the root scene.
void leaveBattle();
