/*
 * Runs the dialog as a loop over two named events: the train button applies "train_mop" with the
 * count of the ticked row, and "train_mop_refresh" brings the answer to refresh(), which redraws
 * the free leaps and adds a result row. check_ ties the parts together: touches move it,
 * update_check() draws it, and both the request and the result row read their count through it.
 * The hall is held weakly, with its Dialog flag raised in init() and lowered once the closing fade
 * ends.
 */
#include "ui/mainMap/QuickTrainLayer.h"

#include "base/Global.h"
#include "base/ListKit.h"
#include "commonData/StringTable.h"
#include "dialog/MopEntry.h"
#include "dialog/PopupParts.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "manager/BaseManager.h"
#include "tool/CommonTool.h"
#include "ui/mainMap/TrainingRules.h"

namespace {

std::vector<std::string> widgetList() {
    std::vector<std::string> w = {"close", "btn", "free_line", "free_icon", "free_caption", "free_count", "train_list",
                                  "result_list"};
    for (const std::string& part : mopEntry::choiceWidgets()) w.push_back(part);
    return w;
}

}  // namespace

const std::vector<std::string> QuickTrainLayer::kWidgets = widgetList();

void QuickTrainLayer::init(const json& record, std::shared_ptr<DialogOwner> hall) {
    record_ = record.is_object() ? record : json::object();
    if (hall) {
        hall->Dialog = true;
        hall_ = hall;
    }
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    CommonTool::FadeIn(root);
    for (int row = 1; row <= kRows; ++row) {
        const std::string n = std::to_string(row);
        kit::setText(widget("use" + n), "x" + numText(count(row)));
        // The sweeps' prices have no place here.
        kit::show(widget("num_" + n), false);
        kit::show(widget("img" + n), false);
    }
    // The sweeps' caption is not this dialog's.
    if (auto* train = widget<engine::ui::Button>("btn")) train->setTitleText(STRING.text("practice_quick_go"));
    kit::show(widget("result_list"), false);
    kit::show(widget("train_list"), true);
    kit::show(widget("free_line"), true);
    drawFree(jsonGet(record_, "freetimes"));
    check_ = 1;
    update_check();
    if (Global::baseMgr)
        Global::baseMgr->registerFn("train_mop_refresh", shared(), [](QuickTrainLayer& me, const json& r) { me.refresh(r); });
    onClick("btn", [](QuickTrainLayer& me) {
        if (Global::baseMgr) Global::baseMgr->applyFn("train_mop", json(me.count(me.check_)));
    });
    onClick("close", [](QuickTrainLayer& me) { me.close(); });
}

double QuickTrainLayer::count(int row) const {
    // Rows count from 1 and the "mop" list from 0, so row 3 reads mop[2].
    return jsonToNum(jsonGet(jsonGet(record_, "mop"), static_cast<size_t>(row - 1)));
}

void QuickTrainLayer::drawFree(const json& count) {
    kit::setText(widget("free_count"), numText(jsonToNum(count)));
    engine::Node* caption = widget("free_caption");
    engine::Node* n = widget("free_count");
    // The number's place follows the caption's width: a caption at x 100 and 80 wide puts it at
    // 186.
    if (caption && n) n->setPositionX(caption->getPositionX() + caption->getContentSize().width + 6);
}

void QuickTrainLayer::update_check() {
    for (int row = 1; row <= kRows; ++row) kit::show(widget("check_" + std::to_string(row)), row == check_);
}

void QuickTrainLayer::touchEnded(engine::Touch& touch) {
    if (closing()) return;
    const engine::Vec2 at = touch.getLocation();
    for (int row = 1; row <= kRows; ++row) {
        engine::Node* mark = widget("check_" + std::to_string(row));
        if (!mark || !mark->getParent()) continue;
        // A mark's position is in its parent's space, while the touch is in world space, so the
        // parent converts it. The marks of unticked rows are hidden but still serve as the anchors
        // of their rows' touch zones.
        const engine::Vec2 m = mark->getParent()->convertToWorldSpace(mark->getPosition());
        if (!trainingRules::inRowZone(at.x, at.y, m.x, m.y, mark->getContentSize().width, 260, 210)) continue;
        check_ = row;
        update_check();
    }
}

void QuickTrainLayer::refresh(const json& reply) {
    // The answer may arrive during the closing fade, when there is no point in drawing it.
    if (closing()) return;
    drawFree(jsonGet(reply, "freeleap"));
    auto* list = widget<engine::ui::ListView>("train_list");
    if (!list) return;
    auto row = mopEntry::nextRow(typeName(), *list);
    if (!row) return;
    mopEntry::fill(*row, kRowWidth, kRowHeight,
                   {StringTable::fill(STRING.text("mop"), {numText(count(check_))}), STRING.text("hero"),
                    jsonStr(reply, "exp"), STRING.text("ext_atk"), jsonStr(reply, "ext_exp")});
    list->pushBackCustomItem(row);
    // Laying out before scrolling lets the bottom take in the row just added.
    list->doLayout();
    list->scrollToBottom(0.5f, true);
}

void QuickTrainLayer::close() {
    if (!beginClose()) return;
    // The fade outlasts this call, and the hall may be gone by its end. The weak copy is therefore
    // locked only there, and the hall's taps stay off until the dialog has faded.
    std::weak_ptr<DialogOwner> hall = hall_;
    CommonTool::FadeOut(this, [this, hall] {
        if (auto h = hall.lock()) h->Dialog = false;
        removeFromParent();
    });
}

void QuickTrainLayer::onEnter() {
    engine::Layer::onEnter();
    listener_ = kit::listenAhead(weak(), &QuickTrainLayer::touchBegan, &QuickTrainLayer::touchMoved, &QuickTrainLayer::touchEnded);
}

void QuickTrainLayer::onExit() {
    kit::stopListening(listener_);
    kit::unloadSheet(kFiles.sheet, kFiles.texture);
    engine::Layer::onExit();
}
