// SelcetServerDialog: the server list, ten servers a page, with the page entries on the left.
#pragma once

#include <memory>

#include "commonData/GameData.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "tool/JsonRead.h"

class SelcetServerDialog : public engine::Layer {
public:
    static constexpr int kPanelZ = 20;

    static std::shared_ptr<SelcetServerDialog> create(SharedJson reply);
    const char* typeName() const override { return "SelcetServerDialog"; }

    // The chosen server of the reply; null when it lists none.
    json* last_login_name();
    // One server button: area, name and state of the record at `index` (from 0) in the list.
    std::shared_ptr<engine::ui::Button> create_plan(const json& record, size_t index);

    SharedJson table_data;
    int select_num = 0;  // the page shown, from 0

private:
    void init();
    void showPage(int page);
    void onPageEntry(int page);
    void onServer(size_t index);
    void backToPanel();

    engine::Node* grid_ = nullptr;
    engine::ui::Text* pageTitle_ = nullptr;
};
