// The edition table: one record per distribution edition, chosen at build time by
// APP_DATA.PACKAGE_CHANNEL; APP_DATA extends the record, and initPackageChannelInfo assigns it whole.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct EditionRecord {
    std::string PATH_FIND;
    std::string PATH_CITE;
    int CHANNEL = 0;
    int ANY_CHANNEL = 0;
    bool IS_OPEN_SDK = false;
    bool IS_OPEN_DATAEYE = false;
    bool ID_OPEN_SHARE = false;
    std::string LANG;
    std::string UC_URL;
    std::string GM_URL;
    std::string CHECK_UP_URL;
    int UPDATA_DEBUG = 0;
};

class ChannelTable {
public:
    using Row = std::pair<std::string, EditionRecord>;
    explicit ChannelTable(std::vector<Row> rows) : rows_(std::move(rows)) {}
    // The record of an edition key, or null.
    const EditionRecord* find(const std::string& key) const;
    // Rows in table order.
    const std::vector<Row>& rows() const { return rows_; }

private:
    std::vector<Row> rows_;
};

// The table itself; safe to call from static initialisers (ShareInfo is built from it).
const ChannelTable& channelInfoTable();
extern const ChannelTable& ChannelInfo;

// Copies the record of APP_DATA.PACKAGE_CHANNEL into APP_DATA (then re-applies a development
// endpoint override). False, with a log line and APP_DATA untouched, when the key has no row.
bool initPackageChannelInfo();
