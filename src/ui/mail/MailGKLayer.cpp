/*
 * Turns the notice reply into list rows: noticeTexts picks the strings, then fillList builds a row
 * for each one and fits its height to the wrapped text.
 */
#include "ui/mail/MailGKLayer.h"

#include "commonData/StringTable.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "ui/mail/MailRules.h"

void MailGKLayer::init(SharedJson reply) {
    if (!bind(kFiles.layout, kWidgets)) return;
    auto* list = widget<engine::ui::ListView>("notice_list");
    if (!list) return;
    const std::vector<std::string> texts = mail::noticeTexts(reply ? *reply : jsonNull());
    kit::fillList<std::string>(*list, typeName(), kRow, texts,
                               [](engine::ui::Widget& row, const std::string& text, size_t) {
        auto* info = engine::ui::findWidgetAs<engine::ui::Text>(&row, "info");
        if (!info) return;
        // Plain text: a notice is never markup or a format.
        info->setFontName(STRING.TYPE());
        info->setFontSize(kTextSize);
        // Font, size and wrap width must be set before the content size is read; the height of 0
        // leaves the text free to grow downwards with its lines.
        info->setTextAreaSize({kWrapWidth, 0});
        info->setString(text);
        const float height = info->getContentSize().height;
        row.setContentSize({kRowWidth, height});
        info->setPosition({0, height});
    });
}
