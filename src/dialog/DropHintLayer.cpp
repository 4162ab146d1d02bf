#include "dialog/DropHintLayer.h"

#include "dialog/DialogServices.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"

std::shared_ptr<DropHintLayer> DropHintLayer::create(const std::vector<DropHintEntry>& list) {
    auto layer = std::make_shared<DropHintLayer>();
    layer->init(list);
    return layer;
}

void DropHintLayer::init(const std::vector<DropHintEntry>& list) {
    setContentSize(dialogkit::screenSize());
    panel = dialogkit::picture("circle_cover_gray.png");
    panel->setScale9Enabled(true);
    panel->setAnchorPoint({0, 1});
    panel->setPreferredSize(engine::Size(kPanelWidth, kRowHeight * static_cast<float>(list.size())));
    panel->setPosition(kPanelLeft, kPanelTop);
    panel->setName("panel");
    addChild(panel);

    for (size_t i = 0; i < list.size(); ++i) {
        const DropHintEntry& entry = list[i];
        float endY = kFirstRowY - kRowStep * static_cast<float>(i);
        auto icon = dialogkit::picture(entry.pic);
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->setScale(entry.scale);
        icon->setPosition(kIconX, kStartY);
        icon->setName("icon_" + std::to_string(i + 1));
        addChild(icon, 1);
        auto value = dialogkit::label(entry.value, 16);
        value->setAnchorPoint({0, 0.5f});
        value->setPosition(kLabelX, kStartY);
        value->setName("value_" + std::to_string(i + 1));
        addChild(value, 1);
        icon->runAction(engine::EaseBounceOut::create(engine::MoveTo::create(kFallTime, {kIconX, endY})));
        value->runAction(engine::EaseBounceOut::create(engine::MoveTo::create(kFallTime, {kLabelX, endY})));
    }
}

void DropHintLayer::onEnter() {
    Layer::onEnter();
    if (started_) return;
    started_ = true;
    std::weak_ptr<DropHintLayer> weak = std::static_pointer_cast<DropHintLayer>(self());
    runAction(engine::Sequence::create({engine::DelayTime::create(kLifetime), engine::CallFunc::create([weak] {
                                            if (auto layer = weak.lock()) layer->finish();
                                        })}));
}

void DropHintLayer::finish() {
    auto keep = self();
    removeFromParent();
    kit::fire("drop_hint_function");
}
