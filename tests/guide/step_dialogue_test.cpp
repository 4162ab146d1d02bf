// The dialogue step: one line a release, the progress record per line, the resume line.
#include "StepLayerFixture.h"

#include "engine/scene/Label.h"
#include "guide/DialoguedGuideLayer.h"

namespace {

// Plays a three-line DIALOGUE step through the guide and compares the shown text with the stored
// progress. showDialogue() sets the resume mark and puts the step up; release() then moves it on
// by one line, until the last one ends the step.
class DialogueStep : public StepLayerFixture {
protected:
    const json kLines = json::array({json::array({1, "第一句"}), json::array({2, "第二句"}), json::array({1, "第三句"})});
    void showDialogue(long long resumeMark = -1) {
        // Must come before put(), which shows the step and so settles the first line.
        g().guiPlan.mark = resumeMark;
        put({{"type", "DIALOGUE"}, {"CharID", kLines}}, WinID::GKMap, 3);
    }
    std::string text() {
        auto* l = dynamic_cast<engine::Label*>(harness->find("DialoguedGuideLayer/content"));
        return l ? l->getString() : "<none>";
    }
    void release() { harness->tap(engine::Vec2(568, 600)); }
};

TEST_F(DialogueStep, ThreeLinesWriteTheirMarksAndTheLastReleaseEndsTheStep) {
    showDialogue();
    EXPECT_EQ(text(), "第一句");
    release();
    EXPECT_EQ(text(), "第二句");
    EXPECT_EQ(record(), "{id = 1,bCom = false,mark = 2}");
    EXPECT_NE(harness->find("DialoguedGuideLayer/name_plate")->describe().find("gn2.png"), std::string::npos);
    release();
    EXPECT_EQ(text(), "第三句");
    EXPECT_EQ(record(), "{id = 1,bCom = false,mark = 3}");
    release();
    EXPECT_TRUE(ended());
    EXPECT_EQ(record(), "{id = 1,bCom = true,mark = -1}");
}

TEST_F(DialogueStep, AResumeStartsAtTheStoredLineKeptWithinTheLines) {
    const struct {
        long long mark;
        const char* first;
    } cases[] = {{3, "第三句"}, {7, "第三句"}, {0, "第一句"}, {-1, "第一句"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        g().WinINN.clear();
        showDialogue(c.mark);
        EXPECT_EQ(text(), c.first);
        g().skipGuide();
    }
    showDialogue(3);
    release();
    EXPECT_TRUE(ended()) << "line 3 was the last";
}

}  // namespace
