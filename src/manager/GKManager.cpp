/*
 * Tracks stage progress in memory and writes each change through to the local store when there is
 * one.
 */
#include "manager/GKManager.h"

#include "base/Global.h"
#include "manager/LocalDataManager.h"
#include "tool/ExTool.h"

void GKManager::initGKManager() {
    // Without a store, or without the created-hero mark, the role gets kAllStages in memory only;
    // nothing is saved here.
    IS_LODER_CREATE = local_ && local_->isCreateHero() == 1 ? 1 : 0;
    if (IS_LODER_CREATE == 1) {
        MAX_GK = local_->loadMaxGK();
        bPASS_MAX_GK = local_->loadMaxGKBPass();
    } else {
        MAX_GK = kAllStages;
        bPASS_MAX_GK = 1;
    }
}

bool GKManager::requestGk(std::optional<long long> gk, int pass, const std::string& key, bool boss) {
    if (!gk) return false;
    bool reached = false;
    // Only a higher stage counts as reached: with MAX_GK at 12, fighting 12 again raises nothing
    // and returns false.
    if (MAX_GK < *gk) {
        saveMaxGK(static_cast<int>(*gk));
        reached = true;
        // ExTool stays silent unless analytics are switched on.
        if (Global::exTool && !key.empty()) {
            Global::exTool->dataEyeBeginTask(key);
            if (pass == 0)
                Global::exTool->dataEyeFailTask(key);
            else
                Global::exTool->dataEyeCompleteTask(key);
        }
    }
    // The outcome is recorded for replayed lower stages too.
    if (pass != bPASS_MAX_GK) saveMaxGKBPass(pass);
    return boss && reached && pass == 1;
}

void GKManager::saveMaxGK(int gk) {
    MAX_GK = gk;
    if (local_) local_->saveMaxGK(gk);
}

void GKManager::saveMaxGKBPass(int flag) {
    bPASS_MAX_GK = flag;
    if (local_) local_->saveMaxGKBPass(flag);
}
