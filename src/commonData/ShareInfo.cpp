/*
 * Gives each key of the channel table a copy of one and the same share row, so find returns null
 * just for keys that table lacked when this one was built. The rows do not change afterwards, so a
 * found pointer stays valid as long as ShareInfo lives.
 */
#include "commonData/ShareInfo.h"

#include "commonData/ChannelInfo.h"

namespace {

std::map<std::string, ShareRow> build() {
    const ShareRow same{"Vintrel", "https://apps.vintrel.example/app/vintrel", "Vintrel",
                        "https://blog.vintrel.example/vintrel",
                        "我在《Vintrel》游戏中获得稀有英雄，大家来一起来玩吧！"};
    std::map<std::string, ShareRow> rows;
    for (const auto& row : channelInfoTable().rows()) rows.emplace(row.first, same);
    return rows;
}

}  // namespace

const ShareRow* ShareTable::find(const std::string& key) const {
    auto it = rows_.find(key);
    return it == rows_.end() ? nullptr : &it->second;
}

const ShareTable ShareInfo{build()};
