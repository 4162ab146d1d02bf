// The console log: debug prints only, one line each.
#pragma once

#include <functional>
#include <string>

namespace engine {

// Writes one line to the console (stderr), through the installed filter if any.
void log(const std::string& line);
// Logs a line only the first time its key is seen in this run.
void logOnce(const std::string& key, const std::string& line);
// A filter every line passes through before it is written (the client installs its redaction here).
void setLogFilter(std::function<std::string(const std::string&)> filter);
// Tests capture the console with a sink; nullptr restores stderr.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine
