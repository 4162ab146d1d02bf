#include "ui/twist_egg/EveryReply.h"

#include "base/Screen.h"

namespace draws {

void sendForEveryReply(const std::string& key, const json& fields, std::function<void(const json&)> onReply,
                       std::function<void()> onEnd) {
    kit::post(
        {.key = key, .fields = fields},
        [onReply = std::move(onReply), onEnd](const json& reply) {
            if (onEnd) onEnd();
            if (onReply) onReply(reply);
        },
        onEnd, onEnd);
}

}  // namespace draws
