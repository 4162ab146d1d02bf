// ShareInfo: texts of the share offered when a rare hero is gained, by edition key.
#pragma once

#include <map>
#include <string>

struct ShareRow {
    std::string TITLE;
    std::string TITLE_URL;
    std::string SITE;
    std::string SITE_URL;
    std::string CONTENT;
};

class ShareTable {
public:
    explicit ShareTable(std::map<std::string, ShareRow> rows) : rows_(std::move(rows)) {}
    // The row of an edition key, or null (the share then does nothing).
    const ShareRow* find(const std::string& key) const;

private:
    std::map<std::string, ShareRow> rows_;
};

extern const ShareTable ShareInfo;
