// The settings, gift-code, help and news screens on a plain scene over the main scene's services
// (in-process game server, recording router and native side), with the music manager on a real
// key-value store in a folder of the test's own.
#pragma once

#include <filesystem>
#include <map>

#include "menu/MenuFixture.h"

#include "commonData/StringTable.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "manager/MusicManager.h"

struct SilentSound : SoundOutput {
    int stops = 0;
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override { ++stops; }
    void playEffect(const std::string&) override {}
    void stopAllEffects() override {}
};

class SettingFixture : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("hg_setting_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        openStore();
        harness->runScene(engine::Scene::create());
        harness->step(1.0f / 60);
    }
    void TearDown() override {
        MenuFixture::TearDown();
        store.reset();
        std::filesystem::remove_all(dir);
    }
    // (Re)opens the store file, as a new run of the client does.
    void openStore() {
        Global::musicManager.reset();
        store.reset();
        store = std::make_unique<engine::KeyValueStore>(dir / "store.db");
        Global::musicManager = std::make_shared<MusicManager>(*store, sound, gameData, APP_DATA);
    }
    void add(const engine::NodePtr& screen, int z = 10) {
        harness->scene()->addChild(screen, z);
        harness->step(1.0f / 60);
    }
    // Frames until the game server has answered everything.
    void settle() {
        pumpHarnessUntil(*harness, [this] { return server->pending() == 0; }, 120);
        harness->step(1.0f / 60);
    }
    std::string labelText(const std::string& path) const {
        if (auto* l = dynamic_cast<engine::Label*>(node(path))) return l->getString();
        if (auto* t = dynamic_cast<engine::ui::Text*>(node(path))) return t->getString();
        return "<none: " + path + ">";
    }
    // Every event of these names fired, with its argument.
    void recordEvents(std::initializer_list<std::string> names) {
        for (const std::string& n : names)
            Global::baseMgr->registerFn(n, [this, n](const json* arg) { fired[n].push_back(arg ? *arg : json()); });
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::KeyValueStore> store;
    SilentSound sound;
    std::map<std::string, std::vector<json>> fired;
};
