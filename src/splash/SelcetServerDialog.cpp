/*
 * Shows the servers of a login reply in pages of ten and lets the player pick one. The dialog
 * shares the reply: init draws the current server, one entry per page and the first page, and
 * showPage rebuilds the grid each time another page is opened. Picking a server marks it inside
 * that reply, and both ways out hand the same reply to a new MainLoginLayer.
 */
#include "splash/SelcetServerDialog.h"

#include <cmath>

#include "base/Global.h"
#include "commonData/StringTable.h"
#include "dialog/DialogServices.h"
#include "dialog/KillMessageDialog.h"
#include "engine/base/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "manager/ScreenAdapterManager.h"
#include "engine/ui/Text.h"
#include "splash/LogInScene.h"
#include "splash/MainLoginLayer.h"
#include "splash/ServerRecord.h"
#include "tool/CommonTool.h"

using engine::ui::Button;
using engine::ui::findWidgetAs;
using engine::ui::Text;

namespace {
constexpr int kColumns = 2;
constexpr int kRows = 5;

void setState(engine::Node* root, const char* name, const json& record) {
    if (auto* t = findWidgetAs<Text>(root, name)) {
        ServerRecord::StateLabel state = ServerRecord::stateLabel(record);
        t->setString(state.text);
        t->setTextColor(engine::Color4B(state.colour));
    }
}
}  // namespace

json* SelcetServerDialog::last_login_name() { return ServerRecord::chosen(*table_data); }

void SelcetServerDialog::init(SharedJson reply) {
    table_data = reply ? std::move(reply) : std::make_shared<json>(json::object());
    addChild(KillMessageDialog::create(), -1);
    // Set before the layout is bound, so the uid is stored even when the layout fails to load and
    // init stops early.
    gameData.TOKEN_UID = signin::replyUid(*table_data);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;

    // With no servers in the reply, both labels keep the text the layout gave them.
    if (const json* current = last_login_name()) {
        if (auto* t = widget<Text>("current_name")) t->setString(jsonStr(*current, "name"));
        setState(root, "current_state", *current);
    }
    grid_ = widget("server_grid");
    pageTitle_ = widget<Text>("page_title");

    // The page entries capture a weak pointer, so a callback neither keeps the dialog alive nor
    // runs once it is gone.
    std::weak_ptr<SelcetServerDialog> weak = shared();
    onClick("back_btn", [](SelcetServerDialog& me) { me.backToPanel(); }, kit::Quiet);

    const size_t count = ServerRecord::servers(*table_data).size();
    if (auto* pages = findWidgetAs<engine::ui::ListView>(root, "page_list")) {
        for (int p = 0; p < ServerRecord::pageCount(count); ++p) {
            auto entry = std::dynamic_pointer_cast<Button>(CommonTool::loadLayout(kPageEntry));
            if (!entry) break;
            entry->setName("page_" + std::to_string(p));
            entry->setTitleText(ServerRecord::pageTitle(p, count));
            entry->addClickEventListener([weak, p](engine::ui::Widget*) {
                if (auto me = weak.lock()) me->onPageEntry(p);
            });
            pages->pushBackCustomItem(entry);
        }
    }
    // Calls showPage directly because select_num already starts at 0, and onPageEntry would ignore
    // page 0 as already shown.
    showPage(0);
}

std::shared_ptr<Button> SelcetServerDialog::create_plan(const json& record, size_t index) {
    auto button = std::dynamic_pointer_cast<Button>(CommonTool::loadLayout(kServerButton));
    if (!button) return nullptr;
    button->setName("server_" + std::to_string(index + 1));
    if (auto* t = findWidgetAs<Text>(button.get(), "area_lbl")) t->setString(ServerRecord::areaText(record));
    if (auto* t = findWidgetAs<Text>(button.get(), "name_lbl")) t->setString(jsonStr(record, "name"));
    setState(button.get(), "state_lbl", record);
    std::weak_ptr<SelcetServerDialog> weak = shared();
    // Captures the position in the whole list, not on the page, because choose expects that index:
    // the second button of page 1 carries 11.
    button->addClickEventListener([weak, index](engine::ui::Widget*) {
        if (auto me = weak.lock()) me->onServer(index);
    });
    return button;
}

void SelcetServerDialog::showPage(int page) {
    select_num = page;
    if (!grid_) return;
    grid_->removeAllChildren();
    auto list = ServerRecord::servers(*table_data);
    if (pageTitle_) pageTitle_->setString(list.empty() ? std::string() : ServerRecord::pageTitle(page, list.size()));
    const engine::Size area = grid_->getContentSize();
    const float cellW = area.width / kColumns, cellH = area.height / kRows;
    for (int i = 1; i <= ServerRecord::kPageSize; ++i) {
        // Turns the 1-based position into a list index: page 2, position 3 gives 2 * 10 + 3 - 1 =
        // 22. The last page stops where the list ends.
        const size_t index = static_cast<size_t>(page) * ServerRecord::kPageSize + static_cast<size_t>(i) - 1;
        if (index >= list.size()) break;
        auto button = create_plan(list[index].get(), index);
        if (!button) break;
        // Odd positions on the left, even on the right, five rows from the top.
        const int column = (i + 1) % 2;
        const int row = (i + 1) / 2 - 1;
        // Centres the button in its cell, with rows counted down from the top edge. Position 4
        // gives column 1 and row 1, so it sits 1.5 cells from the left and 1.5 cells below the
        // top.
        button->setPosition(cellW * (column + 0.5f), area.height - cellH * (row + 0.5f));
        grid_->addChild(button);
    }
}

void SelcetServerDialog::onPageEntry(int page) {
    if (page == select_num) return;
    kit::playClick();
    showPage(page);
}

void SelcetServerDialog::onServer(size_t index) {
    kit::playClick();
    // The mark must be written before the new layer is created, since that layer receives this
    // same reply.
    ServerRecord::choose(*table_data, index);
    kit::replaceWith(this, MainLoginLayer::create(table_data), kPanelZ);
}

void SelcetServerDialog::backToPanel() {
    kit::playClick();
    kit::replaceWith(this, MainLoginLayer::create(table_data), kPanelZ);
}
