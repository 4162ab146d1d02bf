// GKManager: the highest normal stage the role has fought, won or lost, and the outcome of the
// latest recorded stage battle, kept on the device per role.
#pragma once

#include <optional>
#include <string>

class LocalDataManager;
class ExTool;

class GKManager {
public:
    // Roles made on another device count as past every stage, so stage-bound gates stay open.
    static constexpr int kAllStages = 1048575;

    explicit GKManager(LocalDataManager* local = nullptr) : local_(local) {}
    void setLocalData(LocalDataManager* local) { local_ = local; }

    int MAX_GK = -1;
    int bPASS_MAX_GK = 0;
    int IS_LODER_CREATE = 1;

    // Needs ServerID and NAME of gameData (the per-role storage keys).
    void initGKManager();
    // Records a stage battle: pass 1 won, 0 not; `key` the stage's analytics name. True only for
    // a won boss stage that raised MAX_GK. No stage id: nothing is recorded.
    bool requestGk(std::optional<long long> gk, int pass, const std::string& key, bool boss);
    void saveMaxGK(int gk);
    void saveMaxGKBPass(int flag);

private:
    LocalDataManager* local_ = nullptr;
};
