// SelcetServerDialog: the server list, ten servers a page, with the page entries on the left.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "commonData/GameData.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "tool/JsonRead.h"

class SelcetServerDialog : public kit::Screen<SelcetServerDialog> {
public:
    static constexpr int kPanelZ = 20;
    static constexpr kit::Files kFiles{.layout = "login/select_server.json"};
    // Each page entry and server button is one of these layouts.
    static constexpr const char* kPageEntry = "login/page_entry.json";
    static constexpr const char* kServerButton = "login/server_button.json";
    static inline const std::vector<std::string> kWidgets = {
        "back_btn",    "top_bar",   "current_lbl",    "current_name", "current_state", "left_column",
        "all_server_lbl", "page_list", "server_panel", "page_title",   "server_grid"};

    const char* typeName() const override { return "SelcetServerDialog"; }

    // The chosen server of the reply; null when it lists none.
    json* last_login_name();
    // One server button: area, name and state of the record at `index` (from 0) in the list.
    std::shared_ptr<engine::ui::Button> create_plan(const json& record, size_t index);

    SharedJson table_data;
    int select_num = 0;  // the page shown, from 0

private:
    friend class kit::Screen<SelcetServerDialog>;
    // A null reply reads as an empty one.
    void init(SharedJson reply);
    void showPage(int page);
    void onPageEntry(int page);
    void onServer(size_t index);
    void backToPanel();

    engine::Node* grid_ = nullptr;
    engine::ui::Text* pageTitle_ = nullptr;
};
