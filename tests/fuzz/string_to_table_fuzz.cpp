// Chat lines come from other players: stringToTable must take any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tool/CommonTool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto segments = CommonTool::stringToTable(text);
    size_t total = 0;
    for (const auto& s : segments) {
        total += s.str.size();
        // The markup characters never reach a shown text.
        if (s.str.find_first_of(",{}") != std::string::npos) std::abort();
        if (s.num_1 && !(*s.num_1 >= 0)) std::abort();
        if (s.num_2 && !(*s.num_2 >= 0)) std::abort();
    }
    // Only the empty text has no segment.
    if (total > size || segments.empty() != (size == 0)) std::abort();
    return 0;
}
