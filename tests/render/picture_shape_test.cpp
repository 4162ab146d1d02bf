// What a picture is made of, as the renderer reads it to draw again only what a move changes:
// its largest opaque rectangle and the widest runs over which its rows or its columns repeat.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

using engine::Texture;

namespace {

std::shared_ptr<Texture> painted(int w, int h, const std::function<uint32_t(int, int)>& px) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = px(x, y);
    return std::make_shared<Texture>(s, "shape");
}

struct ShapeCase {
    const char* name;
    int w, h;
    std::function<uint32_t(int, int)> px;
    int part[4];  // x, y, w, h of the part asked (w 0: the whole picture)
    Texture::Shape want;
};

// A soft rim three pixels deep around an opaque inside of one colour.
uint32_t rimmed(int x, int y, int w, int h) {
    const int rim = std::min({x, y, w - 1 - x, h - 1 - y});
    return (rim >= 3 ? 0xFFu : uint32_t(60 * rim + 40)) << 24 | 0x3464A0;
}

const ShapeCase kShapes[] = {
    {"opaque_inside_a_soft_rim", 20, 12, [](int x, int y) { return rimmed(x, y, 20, 12); }, {0, 0, 0, 0},
     // Rows repeat over the columns the rim leaves alone, and columns over the rows.
     {3, 3, 14, 6, 3, 17, 3, 9}},
    {"framed_box", 10, 8, [](int x, int y) { return x < 2 || y < 2 || x > 7 || y > 5 ? 0xFFFF00FFu : 0xFF303030u; },
     {0, 0, 0, 0}, {0, 0, 10, 8, 2, 8, 2, 6}},
    {"translucent_panel", 8, 5, [](int x, int) { return x == 0 || x == 7 ? 0xC8C8AA78u : 0x6E1E1E28u; },
     {0, 0, 0, 0}, {0, 0, 0, 0, 1, 7, 0, 5}},
    {"every_pixel_differs", 6, 4, [](int x, int y) { return 0xFF000000u | uint32_t(x * 7 + y * 50); }, {0, 0, 0, 0},
     {0, 0, 6, 4, 0, 0, 0, 0}},
    {"all_clear", 5, 5, [](int, int) { return 0u; }, {0, 0, 0, 0}, {0, 0, 0, 0, 0, 5, 0, 5}},
    // A full-width band on top of a post: the post, taller than the band is wide, is the larger.
    {"band_on_a_post", 10, 12, [](int x, int y) { return y < 2 || x < 3 ? 0xFF405060u : 0u; }, {0, 0, 0, 0},
     {0, 0, 3, 12, 3, 10, 2, 12}},
    // A part is read on its own: the rim's corner alone has no opaque pixel.
    {"part_of_a_picture", 20, 12, [](int x, int y) { return rimmed(x, y, 20, 12); }, {0, 0, 3, 3},
     {0, 0, 0, 0, 0, 0, 0, 0}},
    {"part_inside", 20, 12, [](int x, int y) { return rimmed(x, y, 20, 12); }, {4, 4, 6, 3}, {0, 0, 6, 3, 0, 6, 0, 3}},
};

class PictureShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PictureShape, ReadAsItIsMade) {
    const ShapeCase& c = GetParam();
    auto tex = painted(c.w, c.h, c.px);
    const int pw = c.part[2] ? c.part[2] : c.w, ph = c.part[3] ? c.part[3] : c.h;
    const Texture::Shape got = tex->shapeOf(c.part[0], c.part[1], pw, ph);
    const Texture::Shape& want = c.want;
    EXPECT_EQ(got.opaqueW * got.opaqueH, want.opaqueW * want.opaqueH) << "opaque area";
    if (want.opaqueW * want.opaqueH > 0) {
        EXPECT_EQ(got.opaqueX, want.opaqueX);
        EXPECT_EQ(got.opaqueY, want.opaqueY);
        EXPECT_EQ(got.opaqueW, want.opaqueW);
    }
    EXPECT_EQ(got.evenX1 - got.evenX0, want.evenX1 - want.evenX0) << "columns over which rows repeat";
    EXPECT_EQ(got.evenY1 - got.evenY0, want.evenY1 - want.evenY0) << "rows over which columns repeat";
    if (want.evenX1 - want.evenX0 > 1) EXPECT_EQ(got.evenX0, want.evenX0);
    if (want.evenY1 - want.evenY0 > 1) EXPECT_EQ(got.evenY0, want.evenY0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureShape, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// A part outside the picture has no shape rather than a read past its pixels.
TEST(PictureShapeParts, OutsideThePictureIsNotRead) {
    auto tex = painted(8, 8, [](int, int) { return 0xFF102030u; });
    const Texture::Shape got = tex->shapeOf(4, 4, 8, 8);
    EXPECT_EQ(got.opaqueW, 0);
    EXPECT_EQ(got.evenX1 - got.evenX0, 0);
}

}  // namespace
