// StrategyDialog: other players' clear reports of a fight, up to seven, each replayed on demand.
// The opener tags the list with its report kind (`mybattle_type`), which names the replay request.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Screen.h"
#include "tool/JsonRead.h"

class StrategyDialog : public kit::Screen<StrategyDialog> {
public:
    static constexpr kit::Files kFiles{.layout = "stage/gonglve_1.json", .sheet = "pop/gonglue.plist"};
    static constexpr int kSlots = 7;
    static inline const std::vector<std::string> kSlotNames = {"Image_3",   "Image_3_0", "Image_3_1", "Image_3_2",
                                                               "Image_3_3", "Image_3_4", "Image_3_5"};
    static inline const std::vector<std::string> kWidgets = {"Button_29", "Image_3",   "Image_3_0", "Image_3_1",
                                                             "Image_3_2", "Image_3_3", "Image_3_4", "Image_3_5"};
    const char* typeName() const override { return "StrategyDialog"; }

    // The replay request of a report kind: controller and method; empty for a kind it does not know.
    struct Replay {
        std::string c, m;
    };
    static Replay replayOf(const std::string& kind);
    // Opens the reports of a reply on the running scene at z, tagged with their kind; a refused
    // or unreadable reply only says that the reports cannot be viewed.
    static void openFromReply(const json& reply, const std::string& kind, int z, int hintZ);

    // Fills one slot (0 to 6) with one report.
    void initPlan(size_t slot, const json& entry);

    void onEnter() override;
    void onExit() override;

private:
    friend class kit::Screen<StrategyDialog>;
    void init(const json& reply);
    void watch(const json& id);
    void close();

    std::string kind_;
    bool busy_ = false;
};
