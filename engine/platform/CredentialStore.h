// The protected store for saved passwords, by slot number. Never plain text on disk.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // False when nothing could be saved (no protected store on this machine).
    virtual bool save(int slot, const std::string& password) = 0;
    virtual std::optional<std::string> read(int slot) = 0;
    // True when the slot holds nothing afterwards.
    virtual bool remove(int slot) = 0;
    // Whether passwords can be kept at all.
    virtual bool available() const = 0;
    virtual const char* backendName() const = 0;
};

// The desktop's Secret Service (libsecret) when one answers on the session bus, else the
// store that keeps nothing (logged once).
std::unique_ptr<CredentialStore> createCredentialStore();
// Only the Secret Service backend; nullptr when no service answers.
std::unique_ptr<CredentialStore> createSecretServiceStore();

// Where no protected store exists: passwords are not saved, account names still are.
class NoCredentialStore : public CredentialStore {
public:
    bool save(int slot, const std::string& password) override;
    std::optional<std::string> read(int) override { return std::nullopt; }
    bool remove(int) override { return true; }
    bool available() const override { return false; }
    const char* backendName() const override { return "none"; }
};

// For tests: kept in memory for the life of the object.
class MemoryCredentialStore : public CredentialStore {
public:
    bool save(int slot, const std::string& password) override {
        slots_[slot] = password;
        return true;
    }
    std::optional<std::string> read(int slot) override {
        auto it = slots_.find(slot);
        if (it == slots_.end()) return std::nullopt;
        return it->second;
    }
    bool remove(int slot) override {
        slots_.erase(slot);
        return true;
    }
    bool available() const override { return true; }
    const char* backendName() const override { return "memory"; }

private:
    std::map<int, std::string> slots_;
};

}  // namespace engine
