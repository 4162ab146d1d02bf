// A fresh manager over a temporary store, with probe step layers in every kind slot: a probe
// records what it was made for and ends its step after `mark` success reports (one at least).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Global.h"
#include "common/ProcessGuard.h"
#include "common/TestNames.h"
#include "common/TestServices.h"
#include "commonData/GameData.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/testing/Harness.h"
#include "guide/GuideManager.h"
#include "manager/LocalDataManager.h"

// Runs a guide manager against a throwaway store, and swaps its step layers for probes that tests
// can steer and inspect. Setup builds the harness, store and services, then fills the kind slots
// with factories; each factory logs a Made entry and returns a Probe. Success reports count up on
// the probe until it detaches itself and calls guideFinish on the manager. The factories and the
// fixture share gameData.GUIDE_INFO, which has to describe the current step when a factory runs.
class Probe : public GuideStepLayer {
public:
    const char* typeName() const override { return "Probe"; }
    json step;
    int reports = 0, failures = 0;
    void stateMonitoring() override {
        // A `mark` of 3 ends the step on the third report; a missing, zero or negative one ends it
        // on the first.
        if (++reports >= std::max<long long>(1, jsonInt(step, "mark", 1))) finish();
    }
    void networkRequestFailed() override { ++failures; }
    void finish() {
        // Keeps the probe alive until the method returns, since detaching may release the last
        // other reference to it.
        auto keep = self();
        removeFromParent();
        Global::guide->guideFinish();
    }
};

struct Made {
    int kind;
    long long id;
    long long winId;
    bool operator==(const Made&) const = default;
};
// googletest finds this by argument lookup, so a failed comparison of `made` prints readable
// fields instead of raw bytes.
inline void PrintTo(const Made& m, std::ostream* os) { *os << "{kind " << m.kind << ", step " << m.id << ", win " << m.winId << "}"; }

class GuideFixture : public ::testing::Test, protected TestServices {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        guard = std::make_unique<ProcessGuard>();
        // The process id and test file name keep test processes running side by side out of each
        // other's directory.
        dir = fs::temp_directory_path() / ("hg_guide_" + std::to_string(::getpid()) + "_" + currentTestFileName());
        fs::remove_all(dir);
        fs::create_directories(dir);
        harness = std::make_unique<engine::Harness>(1136, 768);
        harness->runScene(engine::Scene::create());
        store = std::make_unique<engine::KeyValueStore>(dir / "store.db");
        vault = std::make_shared<engine::MemoryCredentialStore>();
        Global::store = store.get();
        gameData.ServerID = "23";
        gameData.NAME = "青龙阿九";
        Global::localData = std::make_shared<LocalDataManager>(*store, *vault);
        GiftBagCP.clear();
        gameData.IS_XBUT = true;
        startServices({.catalogue = false});
        // Dereferences Global::guide, so the manager has to exist by this point.
        installProbes();
    }
    void TearDown() override {
        stopServices();
        harness.reset();
        // The store is closed before the directory holding its file is removed.
        store.reset();
        guard.reset();
        std::error_code ec;
        // The error_code overload keeps a failed delete from throwing out of the teardown.
        std::filesystem::remove_all(dir, ec);
    }

    GuideManager& g() { return *Global::guide; }
    void installProbes() {
        // `k` is captured by value, so each factory logs its own slot; `this` is captured too, so
        // no factory may be called after the fixture is gone.
        for (int k = 0; k < GuideManager::kKinds; ++k)
            g().guideLayer[k] = [this, k](const json& step) -> GuideStepLayerPtr {
                auto p = std::make_shared<Probe>();
                p->setName("Probe");
                // The go-to slot ignores its argument and keeps gameData.GUIDE_INFO, so `mark` is
                // read from there for that kind.
                p->step = k == GuideManager::kGoTo ? gameData.GUIDE_INFO : step;
                made.push_back({k, jsonInt(gameData.GUIDE_INFO, "id"), jsonInt(gameData.GUIDE_INFO, "winId")});
                return p;
            };
    }
    // The cast is unchecked: it holds only while the slots make probes, not after a test installs
    // other layers. With no layer up it gives null.
    Probe* shown() { return static_cast<Probe*>(g().shownLayer().get()); }
    long long shownId() { return shown() ? jsonInt(gameData.GUIDE_INFO, "id") : 0; }
    // The role made here (or not), with a stored stage index; then the sign-in restore.
    void signIn(bool madeHere, int storedIndex, long long level = 1) {
        if (madeHere) Global::localData->saveCreateHero();
        // An index of -1 writes nothing, leaving the store as it was.
        if (storedIndex != -1) Global::localData->saveGkIndex(storedIndex);
        gameData.HERO_INFO = std::make_shared<json>(json{{"status", 1}, {"level", level}});
        // Comes after the saves above, so that the restore can see them.
        g().initGuideManager();
        // Puts the probes back whatever the restore left in the slots.
        installProbes();
    }

    std::unique_ptr<ProcessGuard> guard;
    std::filesystem::path dir;
    std::unique_ptr<engine::Harness> harness;
    std::unique_ptr<engine::KeyValueStore> store;
    std::shared_ptr<engine::MemoryCredentialStore> vault;
    // In order of creation; signIn does not clear it, so earlier entries remain.
    std::vector<Made> made;
};
