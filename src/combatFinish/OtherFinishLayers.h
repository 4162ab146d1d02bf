// The result screens of the other battle types: each is the shell, a title line or reward rows,
// and the common controls; they differ only in those rows, the share and the leave action.
#pragma once

#include "combatFinish/BasicFinishLayer.h"

// A fight counts as won above 0; a draw is lost here.
inline bool finishWon() { return finishWin() > 0; }

#define HG_FINISH_LAYER(Name)                                                       \
    class Name : public FinishLayer {                                               \
    public:                                                                         \
        static std::shared_ptr<Name> create() {                                     \
            auto layer = std::make_shared<Name>();                                  \
            layer->init();                                                          \
            return layer;                                                           \
        }                                                                           \
        const char* typeName() const override { return #Name; }                     \
                                                                                    \
    private:                                                                        \
        void init();                                                                \
        void leave() override;                                                      \
    };

HG_FINISH_LAYER(PvPFinishLayer)
HG_FINISH_LAYER(TryPkFinishLayer)
HG_FINISH_LAYER(WorldBossFinishLayer)
HG_FINISH_LAYER(MineFinishLayer)
HG_FINISH_LAYER(TowerFinishLayer)
HG_FINISH_LAYER(IsLandFinishLayer)
HG_FINISH_LAYER(GeneralTaskFinishLayer)
HG_FINISH_LAYER(AdvancementFinishLayer)

#undef HG_FINISH_LAYER

// The title lines, as pure functions of the report.
std::string generalTaskSuffix(long long betType);
std::string advancementTitle(bool won, long long rank, const std::string& jobName);
