/*
 * Builds short message layers that animate and then remove themselves. Each variant starts from
 * make, fills in whichever of bg, label and picture it uses, starts its actions and returns
 * through named. The text, node and task variants share the timing in riseAndGo, while the others
 * run sequences of their own. The actions are already attached when the layer is returned, so the
 * caller only has to add it to a parent.
 */
#include "dialog/HintDialog.h"

#include "commonData/StringTable.h"
#include "dialog/BuyPrompt.h"
#include "dialog/DialogServices.h"
#include "engine/action/Actions.h"
#include "tool/JsonRead.h"

using namespace engine;

namespace {

constexpr Color3B kYellow{255, 255, 0};
// Applied twice by riseAndGo, so a toast that finishes both moves ends 100 above where it began.
constexpr float kRise = 50;

}  // namespace

std::shared_ptr<HintDialog> HintDialog::make() {
    auto hint = std::make_shared<HintDialog>();
    hint->setContentSize(dialogkit::screenSize());
    return hint;
}

// Fills in only empty names and skips null parts, so a node that the caller had already named
// keeps its name.
std::shared_ptr<HintDialog> HintDialog::named(std::shared_ptr<HintDialog> hint) {
    auto name = [](Node* part, const char* as) {
        if (part && part->getName().empty()) part->setName(as);
    };
    name(hint->bg.get(), "hint_bg");
    name(hint->label.get(), "hint_label");
    name(hint->picture.get(), "hint_picture");
    return hint;
}

// Runs two actions side by side, one that moves and removes the layer and one that fades it.
// Removal comes at 1.2 s plus secondMove plus tail: 0.2 and 0.1 give 1.5 s, just after the fade
// ends at 1.4 s. A tail of 0 adds no closing wait.
void HintDialog::riseAndGo(float secondMove, float tail) {
    runAction(Sequence::create({MoveBy::create(0.2f, {0, kRise}), DelayTime::create(1.0f),
                                MoveBy::create(secondMove, {0, kRise}),
                                tail > 0 ? DelayTime::create(tail) : nullptr, RemoveSelf::create()}));
    // The 1.2 s wait equals the first move plus the rest, so the fade starts together with the
    // second move. Change those times together.
    runAction(Sequence::create({DelayTime::create(1.2f), FadeOut::create(0.2f)}));
}

std::shared_ptr<HintDialog> HintDialog::create(const std::string& text, std::optional<Color3B> colour) {
    auto hint = make();
    // Checked before anything is drawn. When a rule matches, the returned layer has no parts and
    // runs no action; bg and label are null, and isBuyPrompt tells the caller so.
    if (const BuyPromptRule* rule = findBuyPrompt(text)) {
        showBuyPrompt(*rule);
        hint->isBuyPrompt = true;
        return hint;
    }
    hint->bg = dialogkit::picture("msg_toast_bg.png");
    hint->bg->setAnchorPoint({0.5f, 0.5f});
    hint->bg->setPosition(dialogkit::screenCentre());
    hint->addChild(hint->bg);
    hint->label = dialogkit::label(text, kTextSize);
    hint->label->setAnchorPoint({0.5f, 0.5f});
    hint->label->setPosition(dialogkit::screenCentre());
    if (colour) hint->label->setColor(*colour);
    hint->addChild(hint->label, 1);
    hint->riseAndGo(0.2f, 0.1f);
    return named(hint);
}

std::shared_ptr<HintDialog> HintDialog::createWithPic(const std::string& frameName) {
    return createWithPic(dialogkit::picture(frameName));
}

std::shared_ptr<HintDialog> HintDialog::createWithPic(NodePtr node) {
    auto hint = make();
    hint->bg = dialogkit::picture("strengthenpop_result_bg.png");
    hint->bg->setAnchorPoint({0.5f, 0.5f});
    hint->bg->setPosition(dialogkit::screenCentre());
    hint->addChild(hint->bg);
    // A null node is replaced by an empty one, so the lines below can use it freely and picture is
    // always set; the result is then the bare background.
    if (!node) node = Node::create();
    node->setPosition(dialogkit::screenCentre());
    hint->addChild(node, 1, kPictureTag);
    hint->picture = node;
    // Only the picture fades; the background stays fully visible until the end.
    node->runAction(Sequence::create({ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f),
                                      DelayTime::create(0.1f), FadeOut::create(0.2f)}));
    // Matches the picture's own sequence: 0.2 + 0.2 + 0.1 + 0.2 = 0.7 s. A longer picture
    // animation would be cut off unless this grows with it.
    hint->runAction(Sequence::create({DelayTime::create(0.7f), RemoveSelf::create()}));
    return named(hint);
}

std::shared_ptr<HintDialog> HintDialog::createWithNode(NodePtr node) {
    auto hint = make();
    hint->bg = dialogkit::picture("msg_toast_bg.png");
    hint->bg->setAnchorPoint({0.5f, 0.5f});
    hint->bg->setPosition(dialogkit::screenCentre());
    hint->addChild(hint->bg);
    // Unlike createWithPic, a null node leaves picture null here and shows only the background.
    if (node) {
        node->setPosition(dialogkit::screenCentre());
        hint->addChild(node, 1);
        hint->picture = node;
    }
    // Removed at 1.3 s, before the fade that began at 1.2 s has ended.
    hint->riseAndGo(0.1f, 0);
    return named(hint);
}

std::shared_ptr<HintDialog> HintDialog::createWithLevy(int kind, double amount, double percent) {
    auto hint = make();
    Size screen = dialogkit::screenSize();
    hint->bg = dialogkit::picture("strengthenpop_result_bg.png");
    hint->bg->setAnchorPoint({0.5f, 0.5f});
    // Above the middle of the screen: on a screen 640 high the banner's centre is at 480 + 50 =
    // 530.
    hint->bg->setPosition(screen.width / 2, screen.height * 3 / 4 + 50);
    hint->addChild(hint->bg);

    Size banner = hint->bg->getContentSize();
    // The texts and the icon are children of the banner, so their positions count from its lower
    // left corner and they scale with it.
    float cx = banner.width / 2, cy = banner.height / 2;
    auto silver = dialogkit::picture("silver.png");
    silver->setAnchorPoint({0.5f, 0.5f});
    silver->setPosition(cx - 10, cy);
    hint->bg->addChild(silver, 1);
    // Half the icon's width keeps a gap of 10 on both sides of it. With a banner 400 wide and an
    // icon 40 wide, the icon's centre is at 190, the kind text ends at 160 and the amount starts
    // at 220.
    float iconHalf = silver->getContentSize().width / 2;

    auto kindText = dialogkit::label(STRING.text("zhengshou_get", kind), 28);
    kindText->setAnchorPoint({1, 0.5f});
    kindText->setPosition(cx - 10 - iconHalf - 10, cy);
    kindText->setColor(kYellow);
    kindText->setName("kind");
    hint->bg->addChild(kindText, 1);

    auto amountText = dialogkit::label(numText(amount), 28);
    amountText->setAnchorPoint({0, 0.5f});
    amountText->setPosition(cx - 10 + iconHalf + 10, cy);
    amountText->setName("amount");
    hint->bg->addChild(amountText, 1);
    hint->label = amountText;

    auto percentText = dialogkit::label("(" + numText(percent) + "% )", 28);
    percentText->setAnchorPoint({0, 0.5f});
    // Starts where the amount ends, so the amount label must already hold its text for its width
    // to be right.
    percentText->setPosition(amountText->getPositionX() + amountText->getContentSize().width, cy);
    percentText->setColor(kYellow);
    percentText->setName("percent");
    hint->bg->addChild(percentText, 1);

    hint->bg->runAction(Sequence::create({ScaleTo::create(0.1f, 1.05f), ScaleTo::create(0.3f, 1.0f)}));
    // The layer is gone after 1.6 s; the banner's bounce takes only the first 0.4 s.
    hint->runAction(Sequence::create({DelayTime::create(1.4f), FadeOut::create(0.2f), RemoveSelf::create()}));
    return named(hint);
}

std::shared_ptr<HintDialog> HintDialog::createWithTreasureMap(const std::string& frameName) {
    auto hint = make();
    Size screen = dialogkit::screenSize();
    auto pic = dialogkit::picture(frameName + ".png");
    pic->setAnchorPoint({0.5f, 0.5f});
    // Starts centred on the right edge of the screen. Two moves of half the width take it to the
    // middle and then to the left edge, on a 1136 wide screen from 1136 to 568 to 0.
    pic->setPosition(screen.width, screen.height / 2 + 110);
    hint->addChild(pic);
    hint->picture = pic;
    Vec2 half(-screen.width / 2, 0);
    pic->runAction(Sequence::create({MoveBy::create(0.2f, half), DelayTime::create(1.0f), MoveBy::create(0.2f, half)}));
    // The wait covers the slide in and the rest (0.2 + 1.0), so the picture fades while it slides
    // out, and both end at 1.4 s.
    hint->runAction(Sequence::create({DelayTime::create(1.2f), FadeOut::create(0.2f), RemoveSelf::create()}));
    return named(hint);
}

std::shared_ptr<HintDialog> HintDialog::createWithTask(const std::string& iconFrame, double count) {
    auto hint = make();
    hint->bg = dialogkit::picture("msg_toast_bg.png");
    hint->bg->setAnchorPoint({0.5f, 0.5f});
    hint->bg->setPosition(dialogkit::screenCentre());
    hint->addChild(hint->bg);
    Size box = hint->bg->getContentSize();
    float cx = box.width / 2, cy = box.height / 2;

    auto sign = dialogkit::picture("mission_done_sign.png");
    sign->setAnchorPoint({0.5f, 0});
    // Anchored at its bottom centre on the box's top edge, so the sign stands on the box and not
    // inside it.
    sign->setPosition(cx, box.height);
    hint->bg->addChild(sign, 1);

    auto title = dialogkit::label(STRING.text("task_get"), 22);
    title->setAnchorPoint({1, 0.5f});
    // The title's right edge stays 40 left of the centre whatever the icon's size; only the amount
    // moves with the icon.
    title->setPosition(cx - 40, cy);
    hint->bg->addChild(title, 1);

    auto icon = dialogkit::picture(iconFrame);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(cx, cy);
    hint->bg->addChild(icon, 1);
    hint->picture = icon;

    auto amount = dialogkit::label("x" + numText(count), 22);
    amount->setAnchorPoint({0, 0.5f});
    // An icon 60 wide puts the amount's left edge 35 right of the centre.
    amount->setPosition(cx + icon->getContentSize().width / 2 + 5, cy);
    hint->bg->addChild(amount, 1);
    hint->label = amount;

    // Removal comes at 1.4 s, exactly when the fade ends, so no tail is needed.
    hint->riseAndGo(0.2f, 0);
    return named(hint);
}
