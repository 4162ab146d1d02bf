// GameHelpLayer: the help sections, each a row that opens and closes its questions in place.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "tool/JsonRead.h"

class GameHelpLayer : public kit::Screen<GameHelpLayer> {
public:
    static inline const kit::RowKind kRow = {"setting/help_row.json", {"title_bar", "title", "toggle"}, "row_"};
    // One question with its answer in an open section.
    static inline const kit::RowKind kAnswer = {"setting/help_answer.json", {"ask_bar", "ask", "answer"}, "pair_"};
    static constexpr int kSections = 11;
    static constexpr float kRowWidth = 580, kRowHeight = 50;
    static constexpr float kListWidth = 580, kListHeight = 400;
    static constexpr float kBodyWidth = 570, kAnswerWidth = 560;
    static constexpr size_t kBytesPerRow = 69;
    static inline const std::vector<std::string> kBuilt = {"panel", "close_btn", "help_list", "row_1", "toggle"};
    const char* typeName() const override { return "GameHelpLayer"; }

    // Answer rows: the answer's UTF-8 bytes over 69, rounded up.
    static int answerRows(const std::string& answer);
    // The height a section adds to its row when it opens (its body's height and 15).
    static float addedHeight(const json& section);

    void init_list();
    // A section's body and the height it adds to its row.
    std::pair<engine::NodePtr, float> build_help(int section);
    // Opens a closed section, closes an open one.
    void toggle(int section);

    engine::ui::ListView* list() const { return list_.get(); }
    engine::Node* row(int section) const;

private:
    friend class kit::Screen<GameHelpLayer>;
    void init();

    struct Row {
        std::shared_ptr<engine::ui::Layout> row;
        engine::NodePtr bar;
        std::shared_ptr<engine::ui::Button> toggle;
        engine::NodePtr body;
        float added = 0;
    };
    std::vector<Row> rows_;
    std::shared_ptr<engine::ui::ListView> list_;
};
