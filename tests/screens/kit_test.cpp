// The screen kit on a small screen of its own: what each outcome of the one request form, in
// both its shapes, leaves behind (the handler, the refusal text, the spinner, the latch, the end
// step's outcome), a reply its check will not read, and a late reply to a screen that has gone
// or begun to close.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/TestServices.h"

#include "base/Global.h"
#include "base/Screen.h"
#include "commonData/StringTable.h"
#include "dialog/ConfirmDialog.h"
#include "dialog/HintDialog.h"
#include "dialog/HttpWaitDialog.h"
#include "engine/director/Director.h"
#include "engine/testing/Harness.h"
#include "net/HttpManager.h"
#include "net/HttpTransport.h"

namespace {

// Holds every request until the test answers it.
class HeldTransport : public HttpTransport {
public:
    // Address and body are dropped, since the tests care only about when and how an answer comes.
    // The returned number starts at 1 and is never zero.
    int post(const std::string&, const std::string&, Callback callback) override {
        held.push_back(std::move(callback));
        return static_cast<int>(held.size());
    }
    // Runs the callback at once, inside this call. Its slot stays in the list, so positions keep
    // the order of sending: after one answered request the next is at 1. A position never sent
    // throws from at().
    void answer(size_t i, int status, const std::string& body) {
        Callback callback = std::move(held.at(i));
        engine::HttpResult res;
        // Only 200 counts as delivered, so a case with 500 goes the way of a transport failure
        // whatever its body.
        res.ok = status == 200;
        res.status = status;
        res.body = body;
        if (callback) callback(res);
    }
    // The size is the number of requests sent since the last clear, answered or not, which is how
    // the tests see that a tap sent nothing.
    std::vector<Callback> held;
};

// A screen with one latched button that sends one request.
class Probe : public kit::Screen<Probe> {
public:
    static inline const std::vector<std::string> kWidgets = {"btn"};
    const char* typeName() const override { return "Probe"; }

    // These settings are read when the button is tapped, not when the screen is built, so a test
    // may change them after show() and before the tap.
    const char* refusalField = "meg";
    bool catalogue = false;  // the catalogue form in place of the explicit one
    bool silent = false;     // the explicit form as a background poll
    bool latch = true;
    std::function<bool(const json&)> check;
    int taps = 0;
    std::vector<json> accepted;
    // One entry for each time a request's end step ran; comparing the whole list shows both that
    // it ran once and with which outcome.
    std::vector<kit::Outcome> ends;

    // Opens the kit's closing step to the tests, which need a screen that has begun to close but
    // still exists.
    void close() { beginClose(); }

private:
    // The base class calls init(), which is private here.
    friend class kit::Screen<Probe>;
    void init() {
        bind("test/sample_panel.json", kWidgets);
        onClick(
            "btn",
            [](Probe& me) {
                // Counted before the request is made, so a tap that reaches the handler shows up
                // even when nothing can be sent.
                ++me.taps;
                kit::Request r;
                // The two shapes differ only in how they name the request; the refusal field,
                // check, latch, silence and end step below apply to both.
                if (me.catalogue) {
                    r.key = "pack_sale";
                    r.fields = {{"id", 5}};
                } else {
                    r.base = "http://127.0.0.1:1/index.php?";
                    r.c = "probe";
                    r.m = "send";
                }
                r.refusalField = me.refusalField;
                r.check = me.check;
                r.latch = me.latch;
                r.silent = me.silent;
                // The end step may run after the screen has gone, so it holds the screen weakly. A
                // strong pointer here would keep the screen alive for as long as the request is
                // out.
                r.onEnd = [w = me.weak()](kit::Outcome how) {
                    if (auto me = w.lock()) me->ends.push_back(how);
                };
                // This handler gets the screen from the kit and needs no pointer of its own.
                me.request(r, [](Probe& me, const json& reply) { me.accepted.push_back(reply); });
            },
            kit::Sound | kit::Latch);
    }
};

// Each test gets a running scene and services whose transport answers only when told to.
class ScreenKit : public ::testing::Test, protected TestServices {
protected:
    void SetUp() override {
        // The expected hints are looked up in the same string table that the kit uses, so it is
        // loaded first.
        STRING.loadFile(std::string(HG_SOURCE_DIR) + "/res/text/zh-cn.json");
        harness = std::make_unique<engine::Harness>();
        harness->runScene(engine::Scene::create());
        // The held transport is handed over before the services start, so that they are built on
        // it.
        useTransport(wire);
        startServices({});
    }
    void TearDown() override {
        // The scene and its screens go first, while the services they may still use are there.
        harness.reset();
        stopServices();
    }

    // Adds a fresh probe and steps one frame so that it can be tapped. The caller shares ownership
    // with the scene, so the probe outlives its removal until the caller lets go as well.
    std::shared_ptr<Probe> show() {
        auto probe = Probe::create();
        harness->scene()->addChild(probe);
        harness->step(1.0f / 60);
        return probe;
    }
    template <class T>
    size_t count() const {
        size_t n = 0;
        // Looks at the scene's direct children only; each match adds 1.
        for (const auto& c : harness->scene()->getChildren()) n += dynamic_cast<T*>(c.get()) != nullptr;
        return n;
    }
    std::vector<std::string> hints() const {
        std::vector<std::string> out;
        for (const auto& c : harness->scene()->getChildren())
            if (auto* h = dynamic_cast<HintDialog*>(c.get()); h && h->label) out.push_back(h->label->getString());
        return out;
    }

    std::shared_ptr<HeldTransport> wire = std::make_shared<HeldTransport>();
    std::unique_ptr<engine::Harness> harness;
};

TEST_F(ScreenKit, EveryOutcomeEndsTheWaitAndFreesTheLatch) {
    // The one text the explicit form shows both for a transport failure and for a reply it cannot
    // parse.
    const std::string failed = STRING.text("error_hit", std::string_view("http_timeOut"));
    struct Case {
        const char* name;
        int http;
        const char* body;
        const char* refusalField;
        bool accepted;
        std::vector<std::string> hints;
        kit::Outcome outcome;
        bool sessionLost = false;
        // The catalogue form's transport names an unreadable reply by a notice of its own, and
        // tells it (and a lost session) from a failure.
        std::optional<std::vector<std::string>> catalogueHints = std::nullopt;
    };
    using enum kit::Outcome;
    // The first refusal carries two texts, and the named field decides: "meg" gives "no silver",
    // never "other". A status that is a list counts as a refusal without a text, not as an
    // unreadable reply.
    const Case cases[] = {
        {"status 1", 200, R"({"status":1,"id":5})", "meg", true, {}, Taken},
        {"refused with its meg", 200, R"({"status":0,"meg":"no silver","message":"other"})", "meg", false, {"no silver"},
         Refused},
        {"refused with its message", 200, R"({"status":2,"message":"taken"})", "message", false, {"taken"}, Refused},
        {"refused without a text", 200, R"({"status":0})", "meg", false, {STRING.text("undefined_error")}, Refused},
        {"status as a list", 200, R"({"status":[1]})", "meg", false, {STRING.text("undefined_error")}, Refused},
        {"transport failure", 500, "", "meg", false, {failed}, Failed},
        {"unreadable reply", 200, "<html>", "meg", false, {failed}, Failed, false,
         std::vector<std::string>{STRING.text("error_hit", std::string_view("error_6"))}},
        {"session lost", 200, R"({"status":403})", "meg", false, {}, Failed, true},
    };
    // Eight cases in two shapes, sixteen rounds, each on a new scene so that no dialog of the
    // round before is counted.
    for (const bool catalogue : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(catalogue ? "catalogue form, " : "explicit form, ") + c.name);
        harness->runScene(engine::Scene::create());
        wire->held.clear();
        auto probe = show();
        probe->refusalField = c.refusalField;
        probe->catalogue = catalogue;
        ASSERT_TRUE(harness->tap("Probe/btn"));
        harness->step(1.0f / 60);
        ASSERT_EQ(wire->held.size(), 1u);
        EXPECT_TRUE(probe->waiting());
        EXPECT_EQ(count<HttpWaitDialog>(), 1u);

        // Another request's failure may take the spinner away; the latch still holds.
        removeHttpWaitDialog();
        harness->step(1.0f / 60);
        ASSERT_TRUE(harness->tap("Probe/btn"));
        harness->step(1.0f / 60);
        EXPECT_EQ(wire->held.size(), 1u) << "a second tap while the request is out";
        // The spinner is put back so that its absence after the answer proves that the answer
        // closed it.
        createHttpWaitDialog();

        wire->answer(0, c.http, c.body);
        harness->step(1.0f / 60);
        EXPECT_FALSE(probe->waiting());
        EXPECT_EQ(count<HttpWaitDialog>(), 0u);
        EXPECT_EQ(probe->accepted.size(), c.accepted ? 1u : 0u);
        EXPECT_EQ(hints(), catalogue && c.catalogueHints ? *c.catalogueHints : c.hints);
        EXPECT_EQ(count<ConfirmDialog>(), c.sessionLost ? 1u : 0u);
        // The catalogue form ends an unreadable reply and a lost session as Unread, where the
        // explicit form says Failed. A plain transport failure is Failed in both.
        const kit::Outcome told = catalogue && (c.catalogueHints || c.sessionLost) ? Unread : c.outcome;
        EXPECT_EQ(probe->ends, std::vector<kit::Outcome>{told}) << "the end step runs once, told how";

        if (c.sessionLost) continue;  // the lost-session notice covers the screen
        ASSERT_TRUE(harness->tap("Probe/btn"));
        harness->step(1.0f / 60);
        EXPECT_EQ(wire->held.size(), 2u) << "the latch is free again";
    }
}

// A silent poll opens no spinner, and a failure of any kind ends it without a word; a reply is
// read as any other.
TEST_F(ScreenKit, ASilentRequestShowsNothingUntilAReplyComes) {
    struct Case {
        const char* name;
        int http;
        const char* body;
        bool accepted;
        std::vector<std::string> hints;
        kit::Outcome outcome;
        bool sessionLost = false;
    };
    using enum kit::Outcome;
    // Only the failures are silent: a refusal still shows its text, and a lost session still
    // brings up its notice.
    const Case cases[] = {
        {"status 1", 200, R"({"status":1,"id":5})", true, {}, Taken},
        {"refused", 200, R"({"status":0,"meg":"no silver"})", false, {"no silver"}, Refused},
        {"transport failure", 500, "", false, {}, Failed},
        {"unreadable reply", 200, "<html>", false, {}, Failed},
        {"session lost", 200, R"({"status":403})", false, {}, Failed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness->runScene(engine::Scene::create());
        wire->held.clear();
        auto probe = show();
        probe->silent = true;
        ASSERT_TRUE(harness->tap("Probe/btn"));
        harness->step(1.0f / 60);
        ASSERT_EQ(wire->held.size(), 1u);
        EXPECT_EQ(count<HttpWaitDialog>(), 0u);
        wire->answer(0, c.http, c.body);
        harness->step(1.0f / 60);
        EXPECT_EQ(probe->accepted.size(), c.accepted ? 1u : 0u);
        EXPECT_EQ(hints(), c.hints);
        EXPECT_EQ(count<ConfirmDialog>(), c.sessionLost ? 1u : 0u);
        EXPECT_EQ(probe->ends, std::vector<kit::Outcome>{c.outcome});
        EXPECT_FALSE(probe->waiting());
    }
}

// The inner block drops the test's own pointer, so after removal from the scene nothing but the
// request could still hold the screen.
TEST_F(ScreenKit, AReplyAfterTheScreenHasGoneOnlyClosesItsSpinner) {
    std::weak_ptr<Probe> gone;
    {
        auto probe = show();
        gone = probe;
        ASSERT_TRUE(harness->tap("Probe/btn"));
        harness->step(1.0f / 60);
        probe->removeFromParent();
    }
    // Proves that the waiting request does not own the screen; otherwise the late reply would
    // still reach it and the rest would test nothing.
    ASSERT_TRUE(gone.expired());
    ASSERT_EQ(wire->held.size(), 1u);
    // A refusal with a text is used because it would leave a visible hint if it were still
    // handled.
    wire->answer(0, 200, R"({"status":0,"meg":"late"})");
    harness->step(1.0f / 60);
    EXPECT_EQ(count<HttpWaitDialog>(), 0u);
    EXPECT_EQ(hints(), std::vector<std::string>{});
}

TEST_F(ScreenKit, AStatusOneReplyItsCheckWillNotReadIsTheGeneralFailure) {
    for (const bool catalogue : {false, true}) {
        SCOPED_TRACE(catalogue ? "catalogue form" : "explicit form");
        harness->runScene(engine::Scene::create());
        wire->held.clear();
        auto probe = show();
        probe->catalogue = catalogue;
        // The reply below has "info" as a list, so it fails this check in spite of its status 1;
        // the second one has an object and passes.
        probe->check = [](const json& reply) { return jsonGet(reply, "info").is_object(); };
        ASSERT_TRUE(harness->tap("Probe/btn"));
        harness->step(1.0f / 60);
        wire->answer(0, 200, R"({"status":1,"info":[]})");
        harness->step(1.0f / 60);
        EXPECT_TRUE(probe->accepted.empty());
        EXPECT_EQ(hints(), std::vector<std::string>{STRING.text("undefined_error")});
        EXPECT_EQ(probe->ends, std::vector<kit::Outcome>{kit::Outcome::Unread});
        EXPECT_EQ(count<HttpWaitDialog>(), 0u);
        EXPECT_FALSE(probe->waiting());

        ASSERT_TRUE(harness->tap("Probe/btn"));
        harness->step(1.0f / 60);
        // The second request is at position 1, as the answered first one keeps its place.
        wire->answer(1, 200, R"({"status":1,"info":{"id":5}})");
        harness->step(1.0f / 60);
        EXPECT_EQ(probe->accepted.size(), 1u) << "a reply the check reads goes on";
    }
}

TEST_F(ScreenKit, AReplyAfterTheScreenBeganToCloseIsDropped) {
    struct Case {
        const char* name;
        const char* body;
        kit::Outcome outcome;
    };
    const Case cases[] = {
        {"success", R"({"status":1,"id":5})", kit::Outcome::Taken},
        {"refusal", R"({"status":0,"meg":"no silver"})", kit::Outcome::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness->runScene(engine::Scene::create());
        wire->held.clear();
        auto probe = show();
        ASSERT_TRUE(harness->tap("Probe/btn"));
        harness->step(1.0f / 60);
        // The probe is still held and in memory here, unlike in the test above, so it is the
        // closing state that must stop the reply.
        probe->close();
        wire->answer(0, 200, c.body);
        harness->step(1.0f / 60);
        EXPECT_TRUE(probe->accepted.empty());
        EXPECT_EQ(hints(), std::vector<std::string>{});
        EXPECT_EQ(count<HttpWaitDialog>(), 0u);
        // The outcome tells how the reply read, not whether the handler ran: a success is still
        // Taken although nothing was accepted.
        EXPECT_EQ(probe->ends, std::vector<kit::Outcome>{c.outcome}) << "what waits on it still ends";
        EXPECT_FALSE(probe->waiting());
    }
}

TEST_F(ScreenKit, ARequestThatHoldsNoLatchLeavesTheButtonsFree) {
    auto probe = show();
    // The button itself is bound with the latch flag, so this shows that the request's own setting
    // decides whether the button is held.
    probe->latch = false;
    ASSERT_TRUE(harness->tap("Probe/btn"));
    harness->step(1.0f / 60);
    EXPECT_FALSE(probe->waiting());
    removeHttpWaitDialog();  // the spinner takes taps itself
    harness->step(1.0f / 60);
    ASSERT_TRUE(harness->tap("Probe/btn"));
    harness->step(1.0f / 60);
    EXPECT_EQ(wire->held.size(), 2u);
}

TEST_F(ScreenKit, NoTransportOpensNoSpinnerAndLeavesTheButtonFree) {
    // The manager is taken away after the services have started, so the request finds nothing to
    // send it.
    Global::httpMgr.reset();
    auto probe = show();
    ASSERT_TRUE(harness->tap("Probe/btn"));
    harness->step(1.0f / 60);
    EXPECT_FALSE(probe->waiting());
    EXPECT_EQ(count<HttpWaitDialog>(), 0u);
    ASSERT_TRUE(harness->tap("Probe/btn"));
    // Both taps reached the handler, so the request that could not be sent left no latch behind.
    EXPECT_EQ(probe->taps, 2);
}

// A filled hint puts the reply's field into its text, whether it came as a number or as text,
// and shows its bare text when the reply has no such field.
TEST_F(ScreenKit, AFilledHintTakesItsFieldFromTheReply) {
    const kit::Hint vip{"vip_lv_to_caiji", kit::HintForm::Filled, 0, "viplevel", "vip_lv_too_low"};
    const std::string named = StringTable::fill(STRING.text("vip_lv_to_caiji"), {"6"});
    // If the text had no place to fill, the filled and bare forms would be equal and the cases
    // below would prove nothing.
    ASSERT_NE(named, STRING.text("vip_lv_to_caiji"));
    struct Case {
        const char* reply;
        std::string text;
    };
    // The number 6 and the text "6" must give the same sentence. Without the field, or with a
    // reply that is a list, the other text key is shown as it stands.
    const Case cases[] = {
        {R"({"status":-4,"viplevel":6})", named},
        {R"({"status":"-4","viplevel":"6"})", named},
        {R"({"status":-4})", STRING.text("vip_lv_too_low")},
        {R"([-4])", STRING.text("vip_lv_too_low")},
    };
    for (const Case& c : cases) EXPECT_EQ(kit::hintText(vip, json::parse(c.reply)), c.text) << c.reply;
}

}  // namespace
