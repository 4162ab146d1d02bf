// Putting a remonstrance forward: the templates on offer, each put forward for gold and then
// replaced by what the server sends back; the whole offer renewed on request.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/PopScreen.h"

namespace engine::ui {
class TableView;
}

namespace bringUpRules {
// The offer after putting row `at` forward: that row replaced by the reply's first template; the
// offer as it was when the reply has none.
json offerAfterPut(const json& list, size_t at, const json& replied);
}  // namespace bringUpRules

class BringUpExpostulationLayer : public kit::PopScreen<BringUpExpostulationLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "country/tichujianyan_1.json", .cacheKey = "bringexpostulation"};
    static inline const std::vector<std::string> kWidgets = {"close", "refresh_btn"};
    const char* typeName() const override { return "BringUpExpostulationLayer"; }

    void update_list();
    const json& data() const { return data_; }

private:
    friend class kit::Screen<BringUpExpostulationLayer>;
    void init();
    void fillRow(engine::ui::Widget& row, size_t index);
    void put(size_t at, const json& id);
    void renew();

    json data_;
    engine::ui::TableView* table_ = nullptr;
};
