#include "ui/twist_egg/EveryReply.h"

#include "base/Global.h"
#include "net/HttpManager.h"
#include "net/HttpMessage.h"

namespace draws {

void sendForEveryReply(const std::string& key, const json& fields, std::function<void(const json&)> onReply,
                       std::function<void()> onEnd) {
    if (!Global::netMgr || !Global::httpMgr) {
        if (onEnd) onEnd();
        return;
    }
    RequestRecord& row = Global::netMgr->get(key);
    for (const auto& [name, value] : fields.items()) row.set(name, value);
    Global::httpMgr->send(
        row,
        [onReply = std::move(onReply), onEnd](const json& reply) {
            if (onEnd) onEnd();
            if (onReply) onReply(reply);
        },
        onEnd, false, onEnd);
}

}  // namespace draws
