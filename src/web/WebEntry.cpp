#include "web/WebEntry.h"

#include "engine/base/Log.h"
#include "tool/JsManager.h"

namespace web {

bool webStartUp() { return true; }

void JsEnter(const std::string&) {
    engine::log("JsEnter: not playable yet");
    engine::jsManager().callJS(1);
}

}  // namespace web
