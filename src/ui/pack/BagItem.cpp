/*
 * Draws an item record as a stack of children on the cell's frame. setData stores the record and
 * calls init, which wipes the old children, places the icon by type and then hangs badges, plates
 * and texts on the box the icon covers. That order is needed because iconBox measures the icon
 * that was just placed. update_lv can also be called later on its own, since levelBadge_ remembers
 * whether the cell already has a badge.
 */
#include "ui/pack/BagItem.h"

#include "commonData/HeroRecords.h"
#include "commonData/StringTable.h"
#include "engine/ui/Text.h"

namespace hr = heroRecords;

namespace {

// Icon below, badges and plates above it, marks on top. Numbers lying on a plate use kBadgeZ + 1 =
// 3, the same height as the mark.
constexpr int kIconZ = 1, kBadgeZ = 2, kMarkZ = 3;

// The two ranges do not meet, and types below 6 or above 18 are in neither: those get the corner
// placement and no count.
bool isGoods(long long type) { return type >= 11 && type <= 18; }
bool isScroll(long long type) { return type >= 6 && type <= 10; }

std::shared_ptr<engine::ui::Text> label(const std::string& text, float size) {
    auto t = engine::ui::Text::create(text, STRING.TYPE(), size);
    t->setTextColor({255, 255, 255, 255});
    t->enableOutline({40, 20, 0, 255}, 1);
    return t;
}

}  // namespace

namespace bagItem {

void placeIcon(engine::Node& frame, engine::Node& icon, const json& record) {
    const long long type = jsonInt(record, "type");
    const hr::ItemIcon rule = hr::icon(record);
    icon.setScale(rule.scale);
    const engine::Size s = frame.getContentSize();
    if (isGoods(type)) {
        icon.setAnchorPoint({0.5f, 0.5f});
        icon.setPosition(s.width / 2, s.height / 2);
    } else {
        // Anchored at its lower left corner, the icon grows up and to the right, so its scale
        // never moves it off the point (5, 10).
        icon.setAnchorPoint({0, 0});
        icon.setPosition(5, 10);
    }
}

}  // namespace bagItem

std::shared_ptr<BagItem> BagItem::create(long long) {
    auto cell = std::make_shared<BagItem>();
    cell->setSpriteFrame(kPlainFrame);
    return cell;
}

void BagItem::setData(const json& record) {
    data_ = record;
    isClick = true;
    // For a record that is not an object nothing is redrawn, and the earlier picture stays.
    if (record.is_object()) init();
}

void BagItem::clear() {
    data_ = nullptr;
    isClick = false;
}

// Both pointers have to go with the children. A levelBadge_ left behind would make update_lv write
// into a badge that is no longer on the cell, and iconBox would measure a removed icon.
void BagItem::wipe() {
    removeAllChildren();
    icon.reset();
    levelBadge_.reset();
}

void BagItem::init() {
    const json& r = data_;
    const long long type = jsonInt(r, "type");
    wipe();
    // Types above 10 skip this and keep the frame the cell already has.
    if (type <= 10) {
        setSpriteFrame(hr::boxFrame(jsonInt(r, "quality")));
        hr::setGlow(*this, jsonGet(r, "quality"), false);
    }
    auto pic = engine::Sprite::createWithSpriteFrameName(hr::icon(r).picture);
    pic->setName("icon");
    bagItem::placeIcon(*this, *pic, r);
    addChild(pic, kIconZ);
    icon = pic;

    // Measured after the icon has its scale and place, because the badges below hang on its edges
    // and not on the cell's.
    const engine::Rect box = iconBox();
    const float right = box.origin.x + box.size.width, top = box.origin.y + box.size.height;
    const float centreX = box.origin.x + box.size.width / 2;
    const engine::Vec2 iconOrigin = box.origin;

    if (hr::showsLevel(r)) update_lv(hr::levelText(r));

    if (jsonHas(r, "full_num")) {
        auto badge = engine::Sprite::createWithSpriteFrameName("itempart_icon.png");
        badge->setName("fragment_badge");
        // Anchored at its own top right corner, so the badge lies inside the icon's box, 4 points
        // in from both edges.
        badge->setAnchorPoint({1, 1});
        badge->setPosition(right - 4, top - 4);
        addChild(badge, kBadgeZ);
        auto plate = engine::Sprite::createWithSpriteFrameName("mingchengdichen.png");
        plate->setName("fragment_plate");
        plate->setAnchorPoint({0.5f, 0});
        plate->setPosition(centreX, iconOrigin.y);
        addChild(plate, kBadgeZ);
        auto num = label(jsonStr(r, "full_num"), 19);
        num->setName("full_num");
        num->setPosition(centreX, iconOrigin.y + plate->getContentSize().height / 2);
        addChild(num, kBadgeZ + 1);
    }
    if (jsonHas(r, "generalname")) {
        auto wearer = label(jsonStr(r, "generalname"), 18);
        wearer->setName("wearer");
        wearer->setPosition(centreX, iconOrigin.y - 20);
        addChild(wearer, kBadgeZ);
    }
    if (isScroll(type)) {
        auto plate = engine::Sprite::createWithSpriteFrameName("mingchengdichen.png");
        plate->setName("count_plate");
        plate->setAnchorPoint({0.5f, 0});
        // The count is centred on the cell, unlike the fragment plate, which is centred on the
        // icon.
        plate->setPosition(getContentSize().width / 2, 5);
        addChild(plate, kBadgeZ);
        auto num = label(jsonStr(r, "number"), 22);
        num->setName("number");
        num->setPosition(getContentSize().width / 2, 5 + plate->getContentSize().height / 2);
        addChild(num, kBadgeZ + 1);
    }
}

void BagItem::update_lv(const std::string& level) {
    if (!levelBadge_) {
        auto badge = engine::Sprite::createWithSpriteFrameName("strengthenpop_corner.png");
        badge->setName("level_badge");
        // Near the icon's top right corner, 10 points in.
        const engine::Rect box = iconBox();
        badge->setPosition(box.origin.x + box.size.width - 10, box.origin.y + box.size.height - 10);
        addChild(badge, kBadgeZ);
        auto text = label(level, 19);
        text->setName("level");
        text->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
        badge->addChild(text);
        levelBadge_ = badge;
        return;
    }
    // An existing badge just gets the new text, so repeated calls do not pile up badges.
    if (auto t = std::dynamic_pointer_cast<engine::ui::Text>(levelBadge_->getChildByName("level"))) t->setString(level);
}

// Works back from position, anchor and scale to the lower left corner. An icon of 100 by 100 at
// scale 0.5, anchored at its centre and placed at (60, 60), gives origin (35, 35) and size 50 by
// 50. Without an icon the whole cell is the box.
engine::Rect BagItem::iconBox() const {
    if (!icon) return {0, 0, getContentSize().width, getContentSize().height};
    const engine::Size s = icon->getContentSize();
    const float w = s.width * icon->getScaleX(), h = s.height * icon->getScaleY();
    const engine::Vec2 a = icon->getAnchorPoint();
    return {icon->getPositionX() - w * a.x, icon->getPositionY() - h * a.y, w, h};
}

void BagItem::setSelected(bool on) {
    if (on) {
        auto mark = engine::Sprite::createWithSpriteFrameName(kMark);
        mark->setName("selected");
        mark->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(mark, kMarkZ);
        return;
    }
    if (!icon) return;
    while (auto m = getChildByName("selected")) removeChild(m.get());
}
