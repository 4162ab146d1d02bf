// The result badge of a strengthening or a star-up: the title picture and, for a critical
// grade above 0, the critical picture of twice that grade 260 points to its right.
#pragma once

#include <string>

namespace resultBadge {

void show(const std::string& title, long long grade, int z);

}  // namespace resultBadge
