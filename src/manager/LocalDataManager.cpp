/*
 * Reads and writes what the game keeps on the device: values per role, and the list of recent
 * logins. Role values go through roleKey, which builds each key from the session's server and name
 * and remembers it, so cleanAllKey has to run when the role changes. Account names lie in the
 * plain store and passwords in the credential store, paired by slot number. Writes to the plain
 * store are flushed at once, the login list and the password move once at their end.
 */
#include "manager/LocalDataManager.h"

#include <cctype>
#include <ctime>

#include "commonData/GameData.h"
#include "engine/base/Log.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/KeyValueStore.h"

namespace {

const char* kLocationSuffix = "_location";
const char* kGkGuideSuffix = "gkGuideKey";
const char* kHeroSuffix = "_hero";
const char* kMaxGKSuffix = "maxGKKey";
const char* kMaxGKBPassSuffix = "maxGKBPassKey";
const char* kReTimeSuffix = "reTime";
const char* kDefaultLocation = "{3,1,1}";
const char* kEmptySlot = "NO";

std::array<int, 3> localToday() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm counts years from 1900 and months from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

}  // namespace

LocalDataManager::LocalDataManager(engine::KeyValueStore& store, engine::CredentialStore& credentials)
    : LocalDataManager(store, credentials, gameData) {}

LocalDataManager::LocalDataManager(engine::KeyValueStore& store, engine::CredentialStore& credentials, GameData& session)
    : store_(store), credentials_(credentials), session_(session), today_(localToday) {
    // Runs before any login record can be read, because the loaders look for passwords only in the
    // credential store.
    moveLegacyPasswords();
}

std::string LocalDataManager::accountKey(int slot) { return "vindata_account_" + std::to_string(slot); }
std::string LocalDataManager::legacyPasswordKey(int slot) { return "vindata_password_" + std::to_string(slot); }

// Server "7", name "Ann" and suffix "_hero" give "7_Ann_hero". The key is built on first use and
// then served from the map, so a later change of ServerID or NAME has no effect until cleanAllKey.
const std::string& LocalDataManager::roleKey(const std::string& suffix) {
    auto it = roleKeys_.find(suffix);
    if (it == roleKeys_.end())
        it = roleKeys_.emplace(suffix, session_.ServerID + "_" + session_.NAME + suffix).first;
    return it->second;
}

void LocalDataManager::set(const std::string& key, long long value) {
    store_.setInt(key, value);
    store_.flush();
}

// Writes a comma after each number, the last too: 3, 1, 1 becomes "{3,1,1,}". parseLocation
// accepts the form with and without it.
std::string LocalDataManager::locationText(const std::array<int, 3>& l) {
    return "{" + std::to_string(l[0]) + "," + std::to_string(l[1]) + "," + std::to_string(l[2]) + ",}";
}

// Reads the numbers between the first opening brace and the next closing one. "{3,1}" fails for
// want of a third number; items past the third must still be whole numbers but are dropped.
std::optional<std::array<int, 3>> LocalDataManager::parseLocation(const std::string& text) {
    size_t open = text.find('{');
    size_t close = text.find('}', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos) return std::nullopt;
    std::array<int, 3> out{};
    size_t count = 0;
    std::string item;
    // Checks and stores the item gathered so far, then empties it for the next. False makes the
    // whole text unreadable.
    auto takeItem = [&](bool last) {
        size_t b = item.find_first_not_of(" \t");
        size_t e = item.find_last_not_of(" \t");
        std::string t = b == std::string::npos ? "" : item.substr(b, e - b + 1);
        item.clear();
        if (t.empty()) return last;  // only a trailing comma may leave an empty item
        size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
        // Refuses a lone sign, and more than nine digits: 999999999 still fits an int, so
        // std::stoi below cannot overflow.
        if (i == t.size() || t.size() - i > 9) return false;
        for (size_t k = i; k < t.size(); ++k)
            if (!std::isdigit(static_cast<unsigned char>(t[k]))) return false;
        if (count < out.size()) out[count] = std::stoi(t);
        ++count;
        return true;
    };
    for (size_t i = open + 1; i < close; ++i) {
        if (text[i] == ',') {
            if (!takeItem(false)) return std::nullopt;
        } else {
            item += text[i];
        }
    }
    // The last item has no comma after it, so it is taken here; for "{3,1,1,}" it is empty and
    // allowed.
    if (!takeItem(true)) return std::nullopt;
    if (count < out.size()) return std::nullopt;
    return out;
}

std::array<int, 3> LocalDataManager::loadLocation() {
    const std::string& key = roleKey(kLocationSuffix);
    std::string text = store_.getString(key, kDefaultLocation);
    if (auto l = parseLocation(text)) return *l;
    // Only this class writes the key, so a bad text is damage: take the default location.
    engine::log("loadLocation: unreadable location \"" + text + "\" under " + key + ", using " +
                kDefaultLocation);
    // The default text holds three plain numbers, so this parse always has a value.
    return *parseLocation(kDefaultLocation);
}

void LocalDataManager::saveLocation() { saveLocation(session_.LOCATION); }

// Stores the text unchecked; loadLocation deals with an unreadable one. Without a gkIndex_
// function it is always saved, and index 6 itself still saves.
void LocalDataManager::saveLocation(const std::string& text) {
    // While a tutorial past its sixth stage leads, it owns where the player stands.
    if (gkIndex_ && gkIndex_() > 6) return;
    store_.setString(roleKey(kLocationSuffix), text);
    store_.flush();
}

void LocalDataManager::saveLocation(const std::array<int, 3>& location) { saveLocation(locationText(location)); }

int LocalDataManager::saveGkIndex(int n) {
    set(roleKey(kGkGuideSuffix), n);
    return n;
}
// -1 stands for nothing saved yet, as it does in loadMaxGK.
int LocalDataManager::loadGkIndex() { return static_cast<int>(store_.getInt(roleKey(kGkGuideSuffix), -1)); }

void LocalDataManager::saveCreateHero() { set(roleKey(kHeroSuffix), 1); }
int LocalDataManager::isCreateHero() { return static_cast<int>(store_.getInt(roleKey(kHeroSuffix), 0)); }

int LocalDataManager::saveMaxGK(int n) {
    set(roleKey(kMaxGKSuffix), n);
    return n;
}
int LocalDataManager::loadMaxGK() { return static_cast<int>(store_.getInt(roleKey(kMaxGKSuffix), -1)); }

int LocalDataManager::saveMaxGKBPass(int flag) {
    set(roleKey(kMaxGKBPassSuffix), flag);
    return flag;
}
int LocalDataManager::loadMaxGKBPass() { return static_cast<int>(store_.getInt(roleKey(kMaxGKBPassSuffix), 0)); }

std::string LocalDataManager::saveRegisterTime() {
    std::array<int, 3> d = today_();
    // The numbers are not padded, so the fifth of March ends in "_3_5".
    std::string text = std::to_string(d[0]) + "_" + std::to_string(d[1]) + "_" + std::to_string(d[2]);
    store_.setString(roleKey(kReTimeSuffix), text);
    store_.flush();
    return text;
}

std::string LocalDataManager::loadRegisterTime() { return store_.getString(roleKey(kReTimeSuffix), ""); }

// Reads from slot 1 up to the first empty one; saveLoginRecord fills the slots without gaps,
// newest first. A record whose password cannot be read is still listed, with an empty password.
std::vector<LoginRecord> LocalDataManager::loadAllLoginRecord() {
    std::vector<LoginRecord> out;
    for (int slot = 1; slot <= kSlots; ++slot) {
        std::string account = store_.getString(accountKey(slot), kEmptySlot);
        if (account == kEmptySlot) break;
        out.push_back({account, credentials_.read(slot).value_or("")});
    }
    return out;
}

std::optional<LoginRecord> LocalDataManager::loadLastLoginRecord() {
    std::string account = store_.getString(accountKey(1), kEmptySlot);
    if (account == kEmptySlot) return std::nullopt;
    return LoginRecord{account, credentials_.read(1).value_or("")};
}

// Moves the account to the front: with A, B, C stored, saving B gives B, A, C. Dropping its old
// entry first keeps each account in the list once.
void LocalDataManager::saveLoginRecord(const std::string& account, const std::string& password) {
    std::vector<LoginRecord> list = loadAllLoginRecord();
    for (size_t i = 0; i < list.size() && i < static_cast<size_t>(kSlots); ++i) {
        if (list[i].account == account) {
            list.erase(list.begin() + static_cast<long>(i));
            break;
        }
    }
    list.insert(list.begin(), LoginRecord{account, password});
    // Each slot is rewritten because the records have shifted. A new account can make the list one
    // longer than kSlots, and the bound then drops the oldest.
    for (size_t i = 0; i < list.size() && i < static_cast<size_t>(kSlots); ++i) {
        int slot = static_cast<int>(i) + 1;
        store_.setString(accountKey(slot), list[i].account);
        if (!credentials_.save(slot, list[i].password)) {
            // Never fall back to the plain store: the account is kept, its password is not.
            credentials_.remove(slot);
            engine::logOnce("LocalDataManager:nocredentials",
                            "saveLoginRecord: no protected store, passwords are not kept");
        }
    }
    store_.flush();
}

// Forgets only the remembered key names; the stored values stay.
void LocalDataManager::cleanAllKey() { roleKeys_.clear(); }

// Carries passwords from the plain store over to the credential store, slot by slot. A slot
// without the old key is skipped, so once all are moved this changes nothing.
void LocalDataManager::moveLegacyPasswords() {
    bool changed = false;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const std::string key = legacyPasswordKey(slot);
        if (!store_.has(key)) continue;
        std::string plain = store_.getString(key, "");
        if (!credentials_.save(slot, plain)) {
            engine::logOnce("LocalDataManager:legacykept",
                            "moveLegacyPasswords: no protected store, plain passwords left in place");
            continue;
        }
        // The plain copy goes only after the protected save has succeeded; a failed slot keeps its
        // copy and is tried again when the next manager is constructed.
        store_.remove(key);
        changed = true;
    }
    if (changed) store_.flush();
}
