/*
 * Keeps passwords by slot number in the desktop's Secret Service through blocking libsecret calls,
 * and chooses the store the program gets. The factory first probes the service and falls back to
 * NoCredentialStore when none answers. Each save, read and remove passes the same schema with the
 * slot as its attribute, so they address the same item. A libsecret error becomes a log line plus
 * a false or empty result, not an exception.
 */
#include "engine/platform/CredentialStore.h"

#include <libsecret/secret.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {


// Takes over the error: the text is copied before the GError that owns it is freed, and the
// caller's pointer is nulled. A null error gives "unknown error".
std::string takeError(GError*& err) {
    std::string m = err && err->message ? err->message : "unknown error";
    if (err) g_error_free(err);
    err = nullptr;
    return m;
}

// Entries are named after the app (FileUtils::appName), so the passwords saved by one build
// are found by the next and never by another app.
class SecretServiceStore : public CredentialStore {
public:
    // The app name is read once here, so FileUtils::setAppName must run before the store is
    // created; a later change does not reach it.
    SecretServiceStore() : app_(FileUtils::appName()), schemaName_("org." + app_ + ".SavedPassword") {
        // The schema keeps a bare pointer into schemaName_, so that string must stay unchanged as
        // long as the schema is used. The entry with the null name ends the attribute list.
        schema_ = SecretSchema{schemaName_.c_str(),
                               SECRET_SCHEMA_NONE,
                               {{"slot", SECRET_SCHEMA_ATTRIBUTE_INTEGER}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                               0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    }
    bool save(int slot, const std::string& password) override {
        GError* err = nullptr;
        std::string label = app_ + " saved password " + std::to_string(slot);
        // The attribute pairs after &err end with nullptr. Saving to a slot already in use
        // replaces its password, since the attributes match.
        gboolean ok = secret_password_store_sync(passwordSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                 password.c_str(), nullptr, &err, "slot", slot, nullptr);
        if (!ok) {
            log("[credentials] saving slot " + std::to_string(slot) + " failed: " + takeError(err));
            return false;
        }
        return true;
    }
    std::optional<std::string> read(int slot) override {
        GError* err = nullptr;
        gchar* pw = secret_password_lookup_sync(passwordSchema(), nullptr, &err, "slot", slot, nullptr);
        // A null password alone is ambiguous: with err set the lookup failed, without it the slot
        // is simply empty.
        if (err) {
            log("[credentials] reading slot " + std::to_string(slot) + " failed: " + takeError(err));
            return std::nullopt;
        }
        if (!pw) return std::nullopt;
        std::string out(pw);
        secret_password_free(pw);
        return out;
    }
    bool remove(int slot) override {
        GError* err = nullptr;
        // The returned flag is also false when nothing matched, so only err decides; removing an
        // empty slot therefore succeeds.
        secret_password_clear_sync(passwordSchema(), nullptr, &err, "slot", slot, nullptr);
        if (err) {
            log("[credentials] removing slot " + std::to_string(slot) + " failed: " + takeError(err));
            return false;
        }
        return true;
    }
    bool available() const override { return true; }
    const char* backendName() const override { return "secret-service"; }

private:
    const SecretSchema* passwordSchema() const { return &schema_; }
    // Declaration order matters: app_ must come before schemaName_, whose initializer reads it.
    std::string app_;
    std::string schemaName_;
    SecretSchema schema_{};
};

}  // namespace

bool NoCredentialStore::save(int, const std::string&) {
    logOnce("credentials-none", "[credentials] no protected store on this machine: passwords are not saved");
    return false;
}

std::unique_ptr<CredentialStore> createSecretServiceStore() {
    GError* err = nullptr;
    // Opening a session needs the service itself to answer, not just the bus.
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &err);
    if (!service) {
        logOnce("credentials-probe", "[credentials] no Secret Service: " + takeError(err));
        return nullptr;
    }
    // Only the probe's own reference is dropped; SecretServiceStore holds no service object.
    g_object_unref(service);
    return std::make_unique<SecretServiceStore>();
}

std::unique_ptr<CredentialStore> createCredentialStore() {
    if (auto s = createSecretServiceStore()) return s;
    logOnce("credentials-none", "[credentials] no protected store on this machine: passwords are not saved");
    return std::make_unique<NoCredentialStore>();
}

}  // namespace engine
