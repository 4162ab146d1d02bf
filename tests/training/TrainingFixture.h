// The training hall over the real router and the sample world's practice replies.
#pragma once

#include <optional>

#include "hero/HeroFixture.h"

#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ListView.h"
#include "manager/BaseManager.h"
#include "ui/mainMap/QuickTrainLayer.h"
#include "ui/mainMap/TrainingHallLayer.h"

namespace trainingTest {

using engine::Vec2;

// Tests drive the hall by taps and read the result from three sides: the nodes on screen, the
// cached reply and the requests that reached the server.
class TrainingFixture : public HeroFixture {
protected:
    static constexpr const char* H = "TrainingHallLayer/";

    // A given reply must be registered before the window opens, since opening is what asks for it.
    // Without one the sample world's reply is used. The result is null if the hall did not open.
    TrainingHallLayer* open(std::optional<json> data = std::nullopt) {
        if (data) reply("practice", "index", *data);
        ui().openui("fu_48");
        settle();
        harness->run(0.4f);
        return hall();
    }
    TrainingHallLayer* hall() const { return dynamic_cast<TrainingHallLayer*>(node("TrainingHallLayer")); }
    QuickTrainLayer* dialog() const { return dynamic_cast<QuickTrainLayer*>(node("QuickTrainLayer")); }
    json world() const { return worldReply("practice", "index"); }
    // Returns a reference, so the null value for a missing cache has to be static to outlive the
    // call. A test that compares before and after must copy the result, as the reference may
    // follow later changes.
    const json& cache() const {
        static const json none;
        const json* c = cached("practice");
        return c ? *c : none;
    }
    // The list is keyed by number as text, so hero(1) reads the key "1", not the second element of
    // an array.
    json hero(size_t i) const { return jsonGet(jsonGet(cache(), "list"), std::to_string(i)); }
    json place(size_t i) const { return jsonGet(jsonGet(cache(), "place"), std::to_string(i)); }
    size_t sent(const char* c, const char* m) const { return server->requestsFor(c, m).size(); }

    Vec2 centre(const std::string& path) const { return engine::Harness::centerOf(node(path)); }
    void tapFrame(int i) {
        harness->tap(centre(std::string(H) + "frame_" + std::to_string(i)));
        settle();
    }
    void tapPath(const std::string& path) {
        // A failed assertion leaves only this helper, skipping the settle; the test that called it
        // goes on.
        ASSERT_TRUE(harness->tap(path)) << path;
        settle();
    }
    void tapHall(const std::string& name) { tapPath(std::string(H) + name); }
    // A duration row, tapped right of its check mark inside its zone.
    void tapRule(int i) {
        harness->tap(centre(std::string(H) + "check_" + std::to_string(i)) + Vec2{120, 0});
        settle();
    }
    std::string lastHint() const {
        auto all = hintTexts();
        return all.empty() ? "<no hint>" : all.back();
    }
    size_t hintCount() const { return hintTexts().size(); }
    ConfirmDialog* confirmation() const {
        // Searches by type among the scene's children, and names the dialog it finds so that node
        // paths can begin with "ConfirmDialog".
        for (const auto& c : scene()->getChildren())
            if (auto* d = dynamic_cast<ConfirmDialog*>(c.get())) {
                d->setName("ConfirmDialog");
                return d;
            }
        return nullptr;
    }
    // Each firing of a HUD event, with its last argument.
    struct Fired {
        int n = 0;
        json last;
    };
    // The handler keeps a reference to f, so f must live as long as the event can fire. A call
    // without an argument is counted too and stored as null.
    void count(const char* event, Fired& f) {
        Global::baseMgr->registerFn(event, [&f](const json* a) {
            ++f.n;
            f.last = a ? *a : json();
        });
    }
    engine::ui::ListView* places() const {
        engine::Node* root = node(std::string(H) + "jiaochang_1");
        if (!root) return nullptr;
        // The list is found by its tag under its parent, as a tag cannot be part of a node path.
        return dynamic_cast<engine::ui::ListView*>(root->getChildByTag(TrainingHallLayer::kListTag).get());
    }
    std::string rowNode(int i) const { return std::string(H) + "place_row_" + std::to_string(i); }
    std::string row(int i) const { return std::string(H) + "place_row_" + std::to_string(i) + "/"; }
    float barScale() const {
        engine::Node* bar = node(std::string(H) + "train_bar");
        // -1 stands for a missing bar, so it can't be mistaken for an empty one with scale 0.
        return bar ? bar->getScaleX() : -1;
    }
};

// A hall reply: the world's with its list and places replaced.
inline json hallWith(json world, json list, json place) {
    // Null keeps the world's own part. An empty list is not null and does replace it, which is how
    // a hall without heroes is made.
    if (!list.is_null()) world["list"] = std::move(list);
    if (!place.is_null()) world["place"] = std::move(place);
    return world;
}

inline json heroEntry(long long id, long long ispractice, long long pid, long long isturn = 0) {
    return {{"id", id},       {"name", "将" + std::to_string(id)}, {"image", id}, {"quality", 2}, {"type", 1}, {"level", 20},
            {"star", 3},      {"exp", 80},  {"levelupexp", 100}, {"ispractice", ispractice}, {"isturn", isturn},
            {"pid", pid},     {"turn", 0},  {"ratio", 5}};
}
inline json placeEntry(long long id, long long gid, long long cd, long long level = 1) {
    return {{"id", id}, {"gid", gid}, {"cd", cd}, {"level", level}, {"image", gid}};
}

}  // namespace trainingTest
