// STRING: every text shown to the player, by key, read from the data file res/text/<LANG>.json
// (a patch may replace it through the writable folder). A value is a text, a list of texts
// counted from 1, a record of named texts, or a list of lists. A key that is missing, or of
// another kind than asked, reads as a visible marker and is logged once; nothing throws.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class StringTable {
public:
    // Finds the data file of a language; the default is the platform's file lookup (writable
    // folder first, then the shipped "res" folder).
    using Locator = std::function<std::string(const std::string& relativePath)>;
    void setLocator(Locator locator) { locator_ = std::move(locator); }

    // Loads the table of APP_DATA.LANG ("zh-cn" when unset). A file that is missing or not a
    // JSON object leaves the table empty and is logged; false then.
    bool load();
    bool loadFile(const std::string& path);
    bool loadText(const std::string& jsonText, const std::string& origin = "text");
    bool loaded() const { return loaded_; }

    // The value under a key, loading the table on first use; the shared null when missing.
    const nlohmann::json& get(std::string_view key) const;
    bool has(std::string_view key) const;
    // A plain text.
    std::string text(std::string_view key) const;
    // Element i (from 1) of a list of texts.
    std::string text(std::string_view key, int index) const;
    // A named text of a record.
    std::string text(std::string_view key, std::string_view field) const;
    // Entry j (from 1) of group i (from 1) of a list of lists.
    std::string text(std::string_view key, int group, int entry) const;
    // Number of elements of a list (0 for anything else).
    size_t size(std::string_view key) const;
    // The UI font named by TYPE: a font file or fontconfig family; empty means the engine's UI font.
    std::string TYPE() const;

    // Fills each "%s" of a format text with the next argument, in order.
    static std::string fill(const std::string& format, std::initializer_list<std::string> args);
    // What a missing text shows.
    static std::string marker(const std::string& what) { return "[" + what + "]"; }

private:
    void ensureLoaded() const;
    std::string missing(const std::string& what) const;

    nlohmann::json table_ = nlohmann::json::object();
    bool loaded_ = false;
    mutable bool tried_ = false;
    Locator locator_;
};

// The one text table. Not for use from static initialisers of other files.
extern StringTable STRING;
