// Shared helpers of the platform tests: a temporary folder, frame pumping, console capture.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainLoop.h"

namespace testutil {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "hg-platform-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path operator/(const std::string& rel) const { return path / rel; }
};

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs frames until done() holds; false when it never does within the bound (a hang guard,
// not a timing assertion).
inline bool pumpUntil(const std::function<bool()>& done, int maxFrames = 4000) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine::runMainLoopWork();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

// Collects console lines for the life of the object.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        engine::setLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    bool contains(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::string all() const {
        std::string s;
        for (auto& l : lines) s += l + "\n";
        return s;
    }
};

}  // namespace testutil
