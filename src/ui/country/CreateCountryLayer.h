// The founding dialog over the nation hall: the price, a name of at most 7 characters, and the
// founding itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"

class CountryLayer;

class CreateCountryLayer : public kit::Screen<CreateCountryLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "country/chuangjianguojia_1.json"};
    static const std::vector<std::string> kWidgets;
    // The price probe and the founding refuse alike.
    static const kit::Refusal kRefusals[9];
    const char* typeName() const override { return "CreateCountryLayer"; }

    const json& price() const { return price_; }

private:
    friend class kit::Screen<CreateCountryLayer>;
    void init(const std::shared_ptr<CountryLayer>& hall, const json& price);
    void found();
    void setHallDialog(bool on);

    std::weak_ptr<CountryLayer> super_;
    json price_;
    std::weak_ptr<engine::Node> blocker_;
};
