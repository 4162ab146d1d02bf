// LocalDataManager: the player's device-side state over the key-value store: the per-role keys
// (location, stage tutorial index, role created here, highest stage, registration date) and the
// saved sign-in accounts, whose passwords live in the protected credential store only.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct GameData;

namespace engine {
class CredentialStore;
class KeyValueStore;
}  // namespace engine

struct LoginRecord {
    std::string account;
    std::string password;
    bool operator==(const LoginRecord&) const = default;
};

class LocalDataManager {
public:
    static constexpr int kSlots = 5;

    // The session record defaults to gameData. Plain passwords left by earlier versions are
    // moved into the protected store here, once.
    LocalDataManager(engine::KeyValueStore& store, engine::CredentialStore& credentials);
    LocalDataManager(engine::KeyValueStore& store, engine::CredentialStore& credentials, GameData& session);

    // The tutorial manager's GK_INDEX; until one is wired, no tutorial holds the location.
    void setGuideIndexSource(std::function<int()> gkIndex) { gkIndex_ = std::move(gkIndex); }
    // Today's local date as year, month, day (tests fix it).
    using DateSource = std::function<std::array<int, 3>()>;
    void setDateSource(DateSource today) { today_ = std::move(today); }

    std::array<int, 3> loadLocation();
    void saveLocation();
    void saveLocation(const std::string& text);
    void saveLocation(const std::array<int, 3>& location);

    int saveGkIndex(int n);
    int loadGkIndex();
    void saveCreateHero();
    int isCreateHero();
    int saveMaxGK(int n);
    int loadMaxGK();
    int saveMaxGKBPass(int flag);
    int loadMaxGKBPass();
    std::string saveRegisterTime();
    std::string loadRegisterTime();

    std::optional<LoginRecord> loadLastLoginRecord();
    std::vector<LoginRecord> loadAllLoginRecord();
    void saveLoginRecord(const std::string& account, const std::string& password);

    void cleanAllKey();

    // Moves "vindata_password_<n>" values into the protected store and removes the plain keys.
    // A value the protected store refuses stays where it is, to be moved at a later start.
    void moveLegacyPasswords();

    // The location text form: "{a,b,c,}".
    static std::string locationText(const std::array<int, 3>& location);
    // The first three whole numbers of a location text; nothing unless it holds three.
    static std::optional<std::array<int, 3>> parseLocation(const std::string& text);
    static std::string accountKey(int slot);
    static std::string legacyPasswordKey(int slot);

private:
    const std::string& roleKey(const std::string& suffix);
    void set(const std::string& key, long long value);

    engine::KeyValueStore& store_;
    engine::CredentialStore& credentials_;
    GameData& session_;
    std::function<int()> gkIndex_;
    DateSource today_;
    std::map<std::string, std::string> roleKeys_;  // suffix -> built key name
};
