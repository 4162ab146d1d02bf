/*
 * Shows the friend list one page at a time from the latest record, kept in data_. init() builds a
 * fixed set of rows once; a page turn or a removal then replaces data_, and draw() refills the
 * same rows. Deleting takes a detour: askDelete() registers a handler under an event name, the
 * confirm dialog is given that name, and the handler calls removeFriend(). Taps on a row are
 * worked out by hand in touchEnded(), which leaves a strip at the right edge to the delete button.
 */
#include "ui/friend/FriendLayer.h"

#include <numeric>

#include "base/Global.h"
#include "base/SceneKit.h"
#include "commonData/AppData.h"
#include "commonData/StringTable.h"
#include "dialog/PopupParts.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "manager/BaseManager.h"
#include "manager/UIManager.h"
#include "tool/CommonTool.h"

using kit::setFrame;
using kit::setText;
using kit::show;

namespace friendRules {

// Numbers run on across pages: slot 2 of page 1 is 2, and slot 1 of page 2 is kRows + 1.
long long ordinal(long long page, int slot) { return (page - 1) * FriendLayer::kRows + slot; }

std::string post(const json& job) {
    const std::string text = jsonToStr(job);
    return text.empty() ? "" : "[" + text + "]";
}

// Pages start at 1, so 0 is free to mean "stay here". On page 3 of 3, First gives 1 and Previous
// 2, while Next and Last give 0.
long long target(Turn turn, long long page, long long allPages) {
    switch (turn) {
        case Turn::First: return page != 1 ? 1 : 0;
        case Turn::Previous: return page - 1 >= 1 ? page - 1 : 0;
        case Turn::Next: return page + 1 <= allPages ? page + 1 : 0;
        case Turn::Last: return page != allPages && allPages >= 1 ? allPages : 0;
    }
    return 0;
}

// The strip is cut off the right side only: a centre at 200, a width of 300 and a strip of 60
// leave 50 to 290. Points on an edge are outside.
bool inRow(engine::Vec2 p, engine::Vec2 centre, engine::Size size, float strip) {
    const float left = centre.x - size.width / 2, right = centre.x + size.width / 2 - strip;
    return p.x > left && p.x < right && p.y > centre.y - size.height / 2 && p.y < centre.y + size.height / 2;
}

}  // namespace friendRules

namespace {

const std::vector<std::string> kWidgetList = {"number_lbl", "online_lbl", "page_lbl", "close",  "first_btn",
                                              "prev_btn",   "next_btn",   "last_btn", "slot_1", "slot_2",
                                              "slot_3",     "slot_4"};
using kit::kHintZ;
constexpr int kConfirmZ = 20;
constexpr const char* kDeleteEvent = "del_friend";
constexpr kit::Refusal kDelete[] = {{-1, {"friends_not_friend_to_delete"}}, {-2, {"delete_friend"}}};

constexpr auto& n = kit::nth<int>;

}  // namespace

const std::vector<std::string> FriendLayer::kWidgets = kWidgetList;

void FriendLayer::init() {
    kit::openWithSheet(*this, kFiles.sheet);
    engine::Node* root = bind(kFiles.layout, kWidgets);
    if (!root) return;
    // A copy, so later pages replace data_ without changing the cached record.
    data_ = *kit::cachedRecord(kFiles.cacheKey);
    std::vector<int> places(kRows);
    std::iota(places.begin(), places.end(), 1);
    // The rows have to be in their slots before the first draw(), which looks them up by name and
    // skips those it cannot find. The delete handler keeps the row's number and not a friend,
    // since the friend in a row changes with the page.
    kit::buildRows<int>(typeName(), kRow, places, [this](engine::ui::Widget& row, const int& i, size_t) {
        engine::Node* slot = widget(n("slot_", i));
        if (!slot) return;
        slot->addChild(row.shared_from_this());
        kit::onCell<FriendLayer>(row, "del", weak(), [i](FriendLayer& me) { me.askDelete(i); });
    });
    draw();
    using T = friendRules::Turn;
    for (const auto& button : {std::pair{"first_btn", T::First}, {"prev_btn", T::Previous}, {"next_btn", T::Next},
                               {"last_btn", T::Last}})
        onClick(button.first, [turn = button.second](FriendLayer& me) {
            // The page count is read at the press, so it comes from the latest reply. A target of
            // 0 sends nothing.
            if (const long long to = friendRules::target(turn, me.page_, jsonInt(me.data_, "all_page"))) me.turnTo(to);
        });
    onClick("close", [](FriendLayer& me) { me.close(); });
    CommonTool::FadeIn(root);
}

void FriendLayer::draw() {
    setText(widget("number_lbl"), jsonStr(data_, "now_number") + "/" + jsonStr(data_, "all_number"));
    setText(widget("online_lbl"), jsonStr(data_, "online"));
    setText(widget("page_lbl"), jsonStr(data_, "page"));
    const json& list = jsonGet(data_, "list");
    for (int i = 1; i <= kRows; ++i) {
        engine::Node* row = widget(n("row_", i));
        if (!row) continue;
        auto part = [row](const char* name) { return engine::ui::findWidget(row, name); };
        // The number comes from page_ and not from the record, so page_ must be up to date before
        // draw() runs. Empty rows are numbered too.
        setText(part("no"), std::to_string(friendRules::ordinal(page_, i)));
        // Rows count from 1 and the list from 0. Past the end of a short page the entry is not an
        // object, and the row's parts are hidden.
        const json& f = jsonGet(list, size_t(i - 1));
        const bool filled = f.is_object();
        for (const char* name : {"state", "name", "level", "country", "job", "del"}) show(part(name), filled);
        const bool online = filled && jsonNum(f, "online") == 1;
        // An empty row shares the background of an offline friend.
        setFrame(part("bg"), online ? "haoyoudiban.png" : "friendspop_mask.png");
        if (!filled) continue;
        setFrame(part("state"), online ? "zaixian.png" : "lixian.png");
        setText(part("name"), jsonStr(f, "nickname"));
        setText(part("level"), "Lv." + jsonStr(f, "level"));
        setText(part("country"), jsonStr(f, "country"));
        setText(part("job"), friendRules::post(jsonGet(f, "job")));
    }
}

void FriendLayer::turnTo(long long page) {
    // A refused page says only that it failed, whatever the reply's own text.
    request({.key = "friend", .fields = {{"p", page}}, .refusalField = ""}, [page](FriendLayer& me, const json& reply) {
        // The page moves on when the reply is in, so a refused turn leaves number, data and rows
        // as they were.
        me.page_ = page;
        me.data_ = reply;
        me.draw();
    });
}

void FriendLayer::askDelete(int row) {
    // A copy, so the dialog's text and the id do not depend on data_, which a reply may replace.
    const json f = jsonGet(jsonGet(data_, "list"), size_t(row - 1));
    if (!f.is_object() || Dialog) return;
    // The removal carries the friend asked about, whatever the list shows when it is confirmed.
    const json fuid = jsonGet(f, "fuid");
    // Registered before the dialog appears, because its delete button reaches this layer through
    // the event name alone. onExit() takes the handler out again.
    if (Global::baseMgr)
        Global::baseMgr->registerFn(kDeleteEvent, shared(), [fuid](FriendLayer& me) { me.removeFriend(fuid); });
    auto confirm = ConfirmDialog::create(StringTable::fill(STRING.text("confirm_delete"), {jsonStr(f, "nickname")}),
                                         std::static_pointer_cast<DialogOwner>(shared()));
    confirm->setName("ConfirmDialog");
    confirm->setFunc(STRING.text("delete"), kDeleteEvent);
    if (auto* scene = engine::Director::instance().getRunningScene()) scene->addChild(confirm, kConfirmZ);
}

void FriendLayer::removeFriend(const json& fuid) {
    const long long page = page_;
    request({.key = "del_friend", .fields = {{"p", page}, {"f", fuid}}, .refusals = kDelete},
            [](FriendLayer& me, const json& reply) {
        kit::showHint(STRING.text("del_success"), kHintZ);
        // The reply is taken as the whole new page record, just as in turnTo(), so the rows after
        // the removed friend close up without a further request.
        me.data_ = reply;
        me.draw();
    });
}

void FriendLayer::touchEnded(engine::Touch& touch) {
    // While a dialog is up, a touch must not open a friend behind it.
    if (Dialog || closing()) return;
    const json& list = jsonGet(data_, "list");
    for (int i = 1; i <= kRows; ++i) {
        engine::Node* row = widget(n("row_", i));
        engine::Node* bg = row ? engine::ui::findWidget(row, "bg") : nullptr;
        const json& f = jsonGet(list, size_t(i - 1));
        if (!bg || !bg->getParent() || !f.is_object()) continue;
        // The background's position is in its parent's coordinates, so the touch is brought into
        // the same ones.
        const engine::Vec2 p = bg->getParent()->convertToNodeSpace(touch.getLocation());
        // Leaving out the strip keeps a tap on the delete button from opening the friend's page as
        // well.
        if (!friendRules::inRow(p, bg->getPosition(), bg->getContentSize(), kDeleteStrip)) continue;
        kit::playClick();
        if (Global::uiMgr) Global::uiMgr->openui("friend_info", jsonGet(f, "fuid"), shared());
        return;
    }
}

void FriendLayer::close() {
    if (!beginClose()) return;
    std::weak_ptr<FriendLayer> w = weak();
    CommonTool::FadeOut(this, [w] {
        // The layer may have been removed by other means during the fade; the weak reference then
        // finds nothing to do.
        if (auto me = w.lock()) me->removeFromParent();
    });
}

void FriendLayer::onEnter() {
    kit::Screen<FriendLayer>::onEnter();
    // onExit() unloads the sheet, so it is loaded on each entry.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(APP_DATA.COMBAT_PATH + kFiles.sheet);
    listener_ = kit::listenAhead(weak(), &FriendLayer::touchBegan, &FriendLayer::touchMoved, &FriendLayer::touchEnded);
}

void FriendLayer::onExit() {
    kit::stopListening(listener_);
    // Without this the event could still call for a screen that has left the stage.
    if (Global::baseMgr) Global::baseMgr->unRegisterFn(kDeleteEvent, this);
    kit::unloadSheet(kFiles.sheet, kFiles.texture);
    kit::Screen<FriendLayer>::onExit();
}
