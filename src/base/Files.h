// The files a class reads by name, in one place: a screen's layout (under res/layout/), the
// reply-cache entry it is shown with, its sprite sheet and that sheet's picture. Each class writes
// the sheet and picture as it loads them (under the image root, or a whole path); empty: none.
#pragma once

namespace kit {

struct Files {
    const char* layout = "";
    const char* cacheKey = "";
    const char* sheet = "";
    const char* texture = "";
};

}  // namespace kit
