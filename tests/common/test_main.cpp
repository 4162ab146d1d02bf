// The main of every test program: the headless environment first, then GoogleTest.
// CTest cannot pass a list of variables to discovered tests, so they are set here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

int main(int argc, char** argv) {
    // overwrite = 0: a variable the caller set on purpose wins.
    setenv("HG_RES_DIR", HG_SOURCE_DIR "/res", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    // Each test process keeps its saved settings to itself: CTest runs cases side by side, and a
    // value one case writes to the player's folder must not reach a case in another process.
    // Always set, so a test run never writes into the real user's data either.
    std::string data = (std::filesystem::temp_directory_path() / "hg-data-XXXXXX").string();
    if (mkdtemp(data.data())) setenv("XDG_DATA_HOME", data.c_str(), 1);
    // What a test writes by a relative name (screenshots, dumps) lands beside the program in the
    // build folder, wherever the program was started from; never in the source tree.
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) std::filesystem::current_path(self.parent_path(), ec);
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    std::filesystem::remove_all(data, ec);
    return rc;
}
