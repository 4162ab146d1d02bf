// GKManager: the highest stage the role has reached, and whether it was won.
#pragma once

class LocalDataManager;

class GKManager {
public:
    // Roles made on another device count as past every stage, so stage-bound gates stay open.
    static constexpr int kAllStages = 1048575;

    explicit GKManager(LocalDataManager* local = nullptr) : local_(local) {}
    void setLocalData(LocalDataManager* local) { local_ = local; }

    int MAX_GK = -1;
    int bPASS_MAX_GK = 0;

    // Needs ServerID and NAME of gameData (the per-role storage keys).
    void initGKManager();
    void saveMaxGK(int gk);
    void saveMaxGKBPass(int flag);

private:
    LocalDataManager* local_ = nullptr;
};
