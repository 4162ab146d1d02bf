// IsLandInfoDialog: one island of the chain: its defenders' level, what it gives, its stamina
// figure, with the attack and the report list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "tool/JsonRead.h"

class IsLandInfoDialog : public kit::Screen<IsLandInfoDialog> {
public:
    static constexpr kit::Files kFiles{.layout = "island/dragontuitu_1.json"};
    static inline const std::vector<std::string> kWidgets = {"lv",   "silver", "diamond",    "tili",  "icon", "name_bg",
                                                             "name", "head",   "strage_btn", "atk_btn", "close"};
    static constexpr int kReportsZ = 20;
    const char* typeName() const override { return "IsLandInfoDialog"; }

    // The hint key of a refused island battle (island/pk).
    static const char* pkRefusalKey(long long status);

    void updateUi();
    const json& data() const { return data_; }

private:
    friend class kit::Screen<IsLandInfoDialog>;
    void init(const json& reply);
    void reports();
    void attack();
    void onAttack(const json& reply);
    void close();
    json islandId() const { return jsonGet(jsonGet(data_, "info"), "id"); }

    json data_;
    bool busy_ = false;
};
