/*
 * Builds a hint made of pictures, a title sprite with an optional critical sprite as its child,
 * and lays it on the running scene.
 */
#include "ui/pack/ResultBadge.h"

#include "dialog/HintDialog.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

namespace resultBadge {

void show(const std::string& title, long long grade, int z) {
    auto content = engine::Node::create();
    content->setName("result");
    auto head = engine::Sprite::createWithSpriteFrameName(title);
    head->setName("title");
    content->addChild(head);
    if (grade > 0) {
        // Grade 1 takes common_crit2.png and grade 3 takes common_crit6.png; at 0 the title stands
        // alone.
        auto crit = engine::Sprite::createWithSpriteFrameName("common_crit" + std::to_string(2 * grade) + ".png");
        crit->setName("crit");
        crit->setPosition(260, 0);
        content->addChild(crit);
    }
    if (auto* scene = engine::Director::instance().getRunningScene()) scene->addChild(HintDialog::createWithPic(content), z);
}

}  // namespace resultBadge
