#include "manager/GKManager.h"

#include "manager/LocalDataManager.h"

void GKManager::initGKManager() {
    if (local_ && local_->isCreateHero() != 0) {
        MAX_GK = local_->loadMaxGK();
        bPASS_MAX_GK = local_->loadMaxGKBPass();
    } else {
        MAX_GK = kAllStages;
        bPASS_MAX_GK = 1;
    }
}

void GKManager::saveMaxGK(int gk) {
    MAX_GK = gk;
    if (local_) local_->saveMaxGK(gk);
}

void GKManager::saveMaxGKBPass(int flag) {
    bPASS_MAX_GK = flag;
    if (local_) local_->saveMaxGKBPass(flag);
}
