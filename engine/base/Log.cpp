/*
 * Sends each line through an optional filter and then to a sink or stderr, with the filter, the
 * sink and the keys already logged held in function-local statics that are built on first use.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <set>

namespace engine {
namespace {
std::function<std::string(const std::string&)>& filter() {
    static std::function<std::string(const std::string&)> f;
    return f;
}
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}
std::set<std::string>& seen() {
    static std::set<std::string> s;
    return s;
}
}  // namespace

void log(const std::string& line) {
    std::string out = filter() ? filter()(line) : line;
    // The sink gets the filtered text and replaces stderr rather than adding to it.
    if (sink()) {
        sink()(out);
        return;
    }
    std::fprintf(stderr, "%s\n", out.c_str());
}

void logOnce(const std::string& key, const std::string& line) {
    // The insert reports true only for a new key, so a repeated key is dropped even when its line
    // differs.
    if (seen().insert(key).second) log(line);
}

void setLogFilter(std::function<std::string(const std::string&)> f) { filter() = std::move(f); }
void setLogSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

}  // namespace engine
