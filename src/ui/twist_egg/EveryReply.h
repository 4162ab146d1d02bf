// A catalogue request for a draw screen that reads every reply itself, whatever its status, and
// frees its button on every outcome: a reply, a transport failure, an unreadable reply or a lost
// session.
#pragma once

#include <functional>
#include <string>

#include "tool/JsonRead.h"

namespace draws {

// `fields` are set on the shared row first, as every sender of that row expects. `onEnd` runs
// first on every outcome; `onReply` then takes any reply that decodes.
void sendForEveryReply(const std::string& key, const json& fields, std::function<void(const json&)> onReply,
                       std::function<void()> onEnd);

}  // namespace draws
