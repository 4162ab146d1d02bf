/*
 * Turns a chat message type into a text colour by way of an index that starts at 1. forType adds 1
 * to the type, and the index operator checks the result and reads the array one place lower. Type
 * 3 thus asks for index 4 and reads kColors[3], the first orange.
 */
#include "commonData/MegColor.h"

#include <string>

#include "engine/base/Log.h"

namespace {

using engine::Color3B;
constexpr Color3B kOrange{242, 106, 40};
constexpr Color3B kMagenta{198, 13, 122};

constexpr std::array<Color3B, 12> kColors = {
    Color3B{12, 255, 202},  // type 0
    kMagenta, kMagenta,     // 1, 2
    kOrange, kOrange, kOrange,  // 3 to 5
    Color3B{255, 184, 39},  // 6
    Color3B{255, 255, 0},   // 7
    kOrange, kOrange, kOrange, kOrange,  // 8 to 11
};

}  // namespace

const MegColorTable MEG_COLOR;

engine::Color3B MegColorTable::operator[](int index) const {
    if (index < 1 || index > size()) {
        engine::logOnce("MEG_COLOR:" + std::to_string(index),
                        "MEG_COLOR: no colour at index " + std::to_string(index));
        return Color3B::white();
    }
    return kColors[static_cast<size_t>(index - 1)];
}

engine::Color3B MegColorTable::forType(int type) const {
    // This test has to come before the range test, which would send 101 to index 13 and so to
    // white.
    if (type == 101) return (*this)[2];
    // Every type from 12 up is past the table; type + 1 would overflow at the top of int.
    if (type >= size()) return (*this)[size() + 1];
    return (*this)[type + 1];
}
