/*
 * Builds request text, counts and splits data, formats numbers and times, and runs short scene
 * effects, all as free functions. Request fields flow from tableToUrl through tableToString to
 * urlEncode, one name and value at a time. The effects attach timed actions to nodes and return at
 * once, so fades, removals and done callbacks happen later, as the engine steps those actions.
 * Random draws share one generator, reached through random, and the scene helpers take the running
 * scene from the Director.
 */
#include "tool/CommonTool.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "commonData/AppData.h"
#include "commonData/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/action/Animate.h"
#include "engine/action/Ease.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace CommonTool {

std::string urlEncode(std::string_view text) { return engine::percentEncode(text); }

// Writes name=value& pairs, so a non-empty result ends in "&" and more pairs can be appended
// directly. Anything but an object gives an empty text.
std::string tableToString(const json& fields) {
    std::string out;
    if (!fields.is_object()) return out;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const json& v = it.value();
        if (it.key().empty() || v.is_null()) continue;
        // A list or object has no single-value form here, so it is logged and dropped while the
        // other fields still go out.
        if (v.is_array() || v.is_object()) {
            engine::log("tableToUrl: field " + it.key() + " is not a plain value; left out");
            continue;
        }
        // Encoding the name as well as the value keeps a typed "&" or "=" from splitting the pair:
        // "a&b" goes out as "a%26b".
        out += urlEncode(it.key());
        out += '=';
        out += urlEncode(jsonToStr(v));
        out += '&';
    }
    return out;
}

// Joins the parts with nothing in between, so base and path must already carry any "?" or "&"
// needed before the first field.
std::string tableToUrl(std::string_view base, std::string_view path, const json& fields) {
    std::string out(base);
    out += path;
    out += tableToString(fields);
    return out;
}

// The result has one piece more than there are separators: "a||b" split at "|" gives "a", "" and
// "b", and an empty text gives one empty piece.
std::vector<std::string> string_split(std::string_view text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        // After a separator at the very end, start equals the text's length, which substr accepts,
        // so the last piece is empty.
        start = at + 1;
    }
}

size_t table_num(const json& obj) {
    if (obj.is_array()) return obj.size();
    if (!obj.is_object()) return 0;
    // One pass over the keys, not a lookup per entry: a long roster is thousands of them. A key
    // counts when it is a number from 1 to the entry count written as to_string writes it.
    const auto& entries = obj.get_ref<const json::object_t&>();
    // The run from "1" cannot be longer than the number of entries, so larger keys are ignored and
    // bound the flag list. Keys "1", "2" and "4" give most = 3: "4" is dropped and the answer is
    // 2.
    const size_t most = entries.size();
    std::vector<bool> present(most + 1, false);
    for (const auto& [key, value] : entries) {
        // A leading zero is refused so that "01" cannot stand in for "1"; this also keeps slot 0
        // unused.
        if (key.empty() || key[0] == '0') continue;
        size_t v = 0;
        const char* end = key.data() + key.size();
        const auto [at, error] = std::from_chars(key.data(), end, v);
        // The whole key must be digits: "2x" stops before the end, and a number too big for size_t
        // returns an error.
        if (error == std::errc() && at == end && v <= most) present[v] = true;
    }
    size_t n = 0;
    while (n < most && present[n + 1]) ++n;
    return n;
}

bool containPointBuyNode(float x, float y, const engine::Node& node) {
    engine::Vec2 p = node.getPosition();
    engine::Size s = node.getContentSize();
    return x > p.x - s.width / 2 && x < p.x + s.width / 2 && y > p.y - s.height / 2 &&
           y < p.y + s.height / 2;
}

bool containPointBuySize(float x, float y, float cx, float cy, engine::Size size) {
    // Half the box less the 10-point margin; a box 20 points or less in width or height therefore
    // contains no point.
    float hw = size.width / 2 - 10, hh = size.height / 2 - 10;
    return x > cx - hw && x < cx + hw && y > cy - hh && y < cy + hh;
}

float distance(engine::Vec2 p1, engine::Vec2 p2) { return p1.distance(p2); }

std::pair<std::string, long long> secondTotime(long long seconds) {
    if (seconds < 0) seconds = 0;
    long long hours = seconds / 3600;
    long long minutes = (seconds % 3600) / 60;
    long long secs = seconds % 60;
    long long days = 0;
    // 90000 seconds are 25 hours, which become 1 day and "01:00:00".
    if (hours > 24) {
        days = hours / 24;
        hours %= 24;
    }
    auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return {two(hours) + ":" + two(minutes) + ":" + two(secs), days};
}

std::string NumToTenThousand(double n, std::string_view unitWord) {
    // Written as a negated test so that NaN also takes the plain path. Above the limit the
    // remainder is cut, not rounded: 25999 gives 2 and the unit word.
    if (!(n > 10000)) return numText(n);
    return numText(std::floor(n / 10000)) + std::string(unitWord);
}

std::string NumToTenThousand(double n) {
    // Small numbers return here before the text table is read.
    if (!(n > 10000)) return numText(n);
    return NumToTenThousand(n, STRING.text("ten_thousand"));
}

void changeBackgroundLayer(const std::shared_ptr<engine::Node>& layer) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene || !layer) {
        engine::log("changeBackgroundLayer: no running scene or no layer");
        return;
    }
    const int tag = APP_DATA.BACKGROUND_LAYER_TAG;
    // The old layer must go before the new one is added, because both carry the same tag and a
    // removal by tag could not tell them apart.
    scene->removeChildByTag(tag);
    scene->addChild(layer, 0, tag);
}

void nodeActionFinish(engine::Node* node) {
    if (node) node->removeFromParent();
}

namespace {

// Lists children before their parent and leaves out the starting node. The raw pointers hold only
// while the tree is unchanged, so callers use the list at once.
void collectDeepestFirst(engine::Node* node, std::vector<engine::Node*>& out) {
    for (auto& c : node->getChildren()) {
        collectDeepestFirst(c.get(), out);
        out.push_back(c.get());
    }
}

// An empty function gives a null action, which the callers below place as the last entry of their
// sequence.
engine::FiniteTimeActionPtr callback(std::function<void()> fn) {
    return fn ? engine::CallFunc::create(std::move(fn)) : nullptr;
}

}  // namespace

std::shared_ptr<engine::Node> loadLayout(const std::string& file) { return engine::ui::LayoutLoader::load(file); }

void mapNameBox(const std::string& text, std::optional<engine::Vec2> position) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    auto layer = engine::Layer::create();
    const std::string banner = "minepop_level_tips.png";
    auto sprite = APP_DATA.IS_H5 ? engine::Sprite::create("res/image/pop/" + banner)
                                 : engine::Sprite::createWithSpriteFrameName(banner);
    auto label = engine::ui::Text::create(text, STRING.TYPE(), 25);
    // The banner spans the text.
    float labelWidth = label->getContentSize().width;
    float bannerWidth = sprite->getContentSize().width;
    // Stretches the width only; the test avoids dividing by zero for a picture without width.
    if (bannerWidth > 0) sprite->setScaleX(labelWidth / bannerWidth);
    engine::Vec2 at = position.value_or(engine::Vec2(568, 668));
    if (!position) {
        // 100 points below the visible top edge.
        engine::Director& d = engine::Director::instance();
        float top = d.getVisibleOrigin().y + d.getVisibleSize().height;
        // Without a position only the x of the default survives: a visible top edge at 768 gives y
        // = 668.
        at.y = top - 100;
    }
    sprite->setPosition(at);
    label->setPosition(at);
    layer->addChild(sprite);
    layer->addChild(label, 1);
    scene->addChild(layer, 40);
    sprite->setOpacity(0);
    sprite->runAction(engine::Sequence::create(
        {engine::FadeIn::create(0.2f), engine::DelayTime::create(1.0f),
         engine::FadeOut::create(0.4f)}));
    // The delay equals the banner's 0.2 + 1.0 + 0.4 seconds, so change both together or the layer
    // is removed mid-fade or lingers. Removing the layer takes the banner and label with it.
    layer->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.6f), engine::RemoveSelf::create()}));
}

void FadeIn(engine::Node* node) {
    if (!node) return;
    std::vector<engine::Node*> nodes;
    collectDeepestFirst(node, nodes);
    for (engine::Node* n : nodes) {
        n->setOpacity(0);
        n->runAction(engine::FadeIn::create(0.3f));
    }
}

// The node's own fade carries the callback and lasts as long as those of its descendants, so done
// runs when the whole tree has faded. For a null node done is not called.
void FadeOut(engine::Node* node, std::function<void()> done) {
    if (!node) return;
    std::vector<engine::Node*> nodes;
    collectDeepestFirst(node, nodes);
    for (engine::Node* n : nodes) n->runAction(engine::FadeOut::create(0.2f));
    node->runAction(engine::Sequence::create({engine::FadeOut::create(0.2f), callback(std::move(done))}));
}

void FadeOutAndRemove(engine::Node* node) {
    if (!node) return;
    // The callback is held by an action of this same node; a weak pointer avoids a cycle that
    // would keep the node alive. Locking it holds the node through its own removal.
    std::weak_ptr<engine::Node> w = node->self();
    FadeOut(node, [w] {
        if (auto me = w.lock()) me->removeFromParent();
    });
}

void KillFadeIn(engine::Node* node) {
    if (!node) return;
    engine::NodePtr veil = node->getChildByTag(kKillVeilTag);
    if (!veil) return;
    veil->setOpacity(0);
    veil->runAction(engine::FadeTo::create(0.3f, 136));
}

// The last step sets the scale to 1, so a node that had another scale before the call does not get
// it back.
void ScaleShow(engine::Node* node) {
    if (!node) return;
    node->setScale(0);
    node->runAction(engine::Sequence::create({engine::ScaleTo::create(0.225f, 1.2f),
                                              engine::ScaleTo::create(0.1f, 0.95f),
                                              engine::ScaleTo::create(0.1675f, 1.0f)}));
}

// The node stays in its parent at scale 0; taking it out is left to done.
void ScaleExit(engine::Node* node, std::function<void()> done) {
    if (!node) return;
    node->runAction(engine::Sequence::create({engine::ScaleTo::create(0.2f, 0.0f), callback(std::move(done))}));
}

std::shared_ptr<engine::Layer> DropEffect(const std::string& frameName, int n) {
    if (n < 1) n = 1;
    auto layer = engine::Layer::create();
    // With n = 120 this makes 51 to 170 coins.
    int count = random(1, n) + 50;
    for (int i = 1; i <= count; ++i) {
        auto coin = engine::Sprite::createWithSpriteFrameName(frameName);
        // The spacing divisor is drawn anew for each coin, which scatters them: coin 10 with draws
        // 120 and 2 lands at 20 + 10 * 12 = 140.
        float x = 20 + 1200.0f / float(random(1, n)) * float(i + random(1, 3));
        float y = 1200 + float(random(1, 200));
        coin->setPosition(x, y);
        float floor = float(random(1, 70) + 25);
        // A coin lasts at most 1.0 + 0.8 + 0.5 = 2.3 seconds. Only the coins remove themselves;
        // the emptied layer remains until its owner removes it.
        coin->runAction(engine::Sequence::create(
            {engine::DelayTime::create(float(random(1, 10)) / 10),
             engine::EaseBounceOut::create(engine::MoveTo::create(float(random(1, 8)) / 10, {x, floor})),
             engine::DelayTime::create(0.5f), engine::RemoveSelf::create()}));
        layer->addChild(coin);
    }
    return layer;
}

std::shared_ptr<engine::FiniteTimeAction> PlayFrameAction(const std::string& imageFile, int columns,
                                                          int count, float delay,
                                                          std::function<void()> done) {
    std::vector<engine::SpriteFramePtr> frames;
    engine::TexturePtr texture = engine::TextureCache::instance().addImage(imageFile);
    // These tests rule out division by zero and guarantee at least one row.
    if (texture && columns > 0 && count >= columns) {
        float fw = float(texture->width()) / float(columns);
        float rows = float(count) / float(columns);
        float fh = float(texture->height()) / rows;
        for (int i = 1; i <= count; ++i) {
            // Rounds up to a row counted from 1: with 4 columns, frame 6 gives row 9 / 4 = 2 and
            // column 6 - 4 = 2, so its rectangle starts at (fw, fh).
            int row = (i + columns - 1) / columns;
            int col = i - columns * (row - 1);
            frames.push_back(engine::SpriteFrame::create(
                texture, engine::Rect(float(col - 1) * fw, float(row - 1) * fh, fw, fh)));
        }
    } else {
        // Without the picture (or with a layout that has no frames) the strip only takes its time.
        engine::logOnce("PlayFrameAction:" + imageFile,
                        "PlayFrameAction: no frames from " + imageFile + "; playing time only");
    }
    engine::FiniteTimeActionPtr play;
    // Waiting for the strip's full length keeps done on time even without a picture; a negative
    // count waits 0 seconds.
    if (frames.empty())
        play = engine::DelayTime::create(delay * float(std::max(count, 0)));
    else
        play = engine::Animate::create(engine::Animation::create(std::move(frames), delay));
    return engine::Sequence::create({play, callback(std::move(done))});
}

std::mt19937& randomEngine() {
    static std::mt19937 engine = [] {
        std::random_device rd;
        auto now = static_cast<unsigned>(
            std::chrono::steady_clock::now().time_since_epoch().count());
        // The clock reading varies the seed where random_device yields the same numbers on each
        // run, which the C++ standard permits.
        std::seed_seq seq{rd(), rd(), now};
        return std::mt19937(seq);
    }();
    return engine;
}

int random(int lo, int hi) {
    // uniform_int_distribution requires lo <= hi, so reversed bounds are swapped.
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(randomEngine());
}

std::string createRoleNmae(bool male, const RoleNameLists& lists) {
    const auto& first = male ? lists.man_name_first : lists.woman_name_first;
    const auto& last = male ? lists.man_name_last : lists.woman_name_last;
    if (first.empty() || last.empty()) {
        engine::log("createRoleNmae: the name lists are empty");
        return {};
    }
    // Both parts are redrawn on each attempt, and the fixed limit ends the loop even when no pair
    // in the lists fits.
    for (int draw = 0; draw < kRoleNameMaxDraws; ++draw) {
        const std::string& a = first[random(0, int(first.size()) - 1)];
        const std::string& b = last[random(0, int(last.size()) - 1)];
        // Sizes are bytes, not characters: parts of 9 and 6 bytes pass, 9 and 9 do not. Five
        // three-byte UTF-8 characters fill the limit.
        if (a.size() + b.size() <= kRoleNameMaxBytes) return a + b;
    }
    engine::log("createRoleNmae: no name of at most 15 bytes in 100 draws");
    // Callers must be ready for an empty name, here as with empty lists.
    return {};
}

}  // namespace CommonTool
