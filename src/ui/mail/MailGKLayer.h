// MailGKLayer: the mailbox's notices tab, the server's notice texts one under another.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ListKit.h"
#include "base/Screen.h"
#include "commonData/GameData.h"
#include "tool/JsonRead.h"

// Holds no state of its own: init draws the notices from the reply it is handed.
class MailGKLayer : public kit::Screen<MailGKLayer> {
public:
    static constexpr kit::Files kFiles{.layout = "mail/xinjian_gk.json"};
    static inline const kit::RowKind kRow = {"mail/xinjian_gk_row.json", {"info"}, "notice_row_"};
    // The text wraps at this width, while kRowWidth is only the width given to the row itself, so
    // changing one does not move the other.
    static constexpr float kWrapWidth = 830;
    static constexpr float kRowWidth = 560;
    static constexpr float kTextSize = 25;
    static inline const std::vector<std::string> kWidgets = {"notice_list"};
    const char* typeName() const override { return "MailGKLayer"; }

private:
    friend class kit::Screen<MailGKLayer>;
    void init(SharedJson reply);
};
