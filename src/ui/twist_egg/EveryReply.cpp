#include "ui/twist_egg/EveryReply.h"

#include "base/Screen.h"

namespace draws {

void sendForEveryReply(const std::string& key, const json& fields, std::function<void(const json&)> onReply,
                       std::function<void()> onEnd) {
    // Every reply goes to the screen: the capsule machine's status 2 opens the double again, and
    // the double's refusal text decides whether it stays.
    kit::post(
        {.key = key, .fields = fields},
        [onReply = std::move(onReply), onEnd](const json& reply) {
            if (onEnd) onEnd();
            if (onReply) onReply(reply);
        },
        onEnd, onEnd);
}

}  // namespace draws
