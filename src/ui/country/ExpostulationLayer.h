// The remonstrances: the running proposals (support, free first, and the claim of a completed
// one), the proposals officers may adopt, and the way to put one forward.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/PopScreen.h"
#include "ui/country/CountryTable.h"

namespace engine::ui {
class TableView;
}

namespace expostulationRows {
inline const kit::RowKind kRow = {"country/expostulation_row.json", {"row_bg", "row_btn", "cost"}, "proposal_row_"};
inline constexpr engine::Color3B kBrown{160, 82, 45}, kBlack{0, 0, 0}, kRed{255, 0, 0};
inline constexpr engine::Size kRowSize{720, 110};
// The two reward lines every proposal and template shows.
std::vector<nationKit::Piece> rewardLine(const char* caption, const json& entry, const char* silver,
                                         const char* contribute);
// Four lines at four, three, two and one fifths of the row's height.
void drawLines(engine::ui::Widget& row, const std::vector<std::vector<nationKit::Piece>>& lines);
// The put or support button's cost mark: the gold icon and the price, or a text.
void costMark(engine::ui::Widget& row, const std::vector<nationKit::Piece>& mark);
// The row button: its label, whether it takes taps, and whether it sits low (under a cost mark).
void rowButton(engine::ui::Widget& row, const std::string& label, bool on, bool low);
// The entry whose `id` is `id` (compared as text and number), or -1.
long indexOfId(const json& list, const json& id);
}  // namespace expostulationRows

namespace expostulationRules {
struct Look {
    const char* label;  // a text key
    bool enabled;
    bool low;           // in the lower part, with the cost mark above
    bool free;          // the cost mark reads first_free, else the gold price
};
// The button of a running proposal, by `support`, `status` and the reply's `free_support`.
Look runningLook(const json& entry, const json& freeSupport);
enum class Act { Support, Claim, Nothing };
Act actOf(const json& entry);
}  // namespace expostulationRules

class ExpostulationLayer : public kit::PopScreen<ExpostulationLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "country/jianyan_1.json", .cacheKey = "expostulation"};
    static inline const std::vector<std::string> kWidgets = {"close", "list1_btn", "list2_btn", "list3_btn"};
    const char* typeName() const override { return "ExpostulationLayer"; }

    void update_list();
    const json& data() const { return *data_; }
    int type() const { return type_; }
    bool adopt() const { return adopt_; }
    engine::ui::TableView* table() const { return table_; }

private:
    friend class kit::Screen<ExpostulationLayer>;
    void init();
    void tab(int which);
    void tabReply(int which, const json& reply);
    void bringUp();
    void fillRow(engine::ui::Widget& row, size_t index);
    void support(const json& id);
    void claim(const json& id);
    void adoptOne(const json& id);
    void setLooks(int selected);
    void showNoData(bool on);

    std::shared_ptr<json> data_;
    int type_ = 1;
    bool adopt_ = false;
    bool tabOut_ = false;
    engine::ui::TableView* table_ = nullptr;
};
