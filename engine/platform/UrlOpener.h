// Opening a link with the desktop's own opener.
#pragma once

#include <string>

namespace engine {

// Runs xdg-open on the link, without a shell, and reaps it in the background. False when the
// opener could not be started. The caller decides which links are acceptable.
bool openWithDesktop(const std::string& url);

}  // namespace engine
