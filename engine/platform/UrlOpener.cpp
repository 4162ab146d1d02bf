/*
 * Passes a link to window.open in a web build and to a spawned xdg-open elsewhere; true means only
 * that the handover was made.
 */
#include "engine/platform/UrlOpener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
// In a page the link opens in a new tab, cut off from this page.
EM_JS(int, hg_open_in_page, (const char* url), {
    try {
        // With noopener the call returns null even when a tab opens, so null counts as success.
        return window.open(UTF8ToString(url), '_blank', 'noopener') !== undefined ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

bool openWithDesktop(const std::string& url) { return hg_open_in_page(url.c_str()) != 0; }
#else
bool openWithDesktop(const std::string& url) {
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) return false;
    // Waiting in the caller would block it until xdg-open exits; without waitpid the child would
    // stay a zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}
#endif

}  // namespace engine
