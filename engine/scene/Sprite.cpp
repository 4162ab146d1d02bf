/*
 * Shows a picture, or a piece of one, as a scene node. The various ways to set a picture all end
 * in showFrame(), which swaps the frame, its source name and usually the node's size together.
 * Drawing maps content space, with y up, to frame pixels, with y down, and allows for trimmed
 * borders, flipping and frames stored turned in their texture. Whole pictures, nine-slice pieces
 * and rectangular parts go through drawPiece(), while arbitrary triangles are clipped and sent as
 * vertices. A picture that can't be found is replaced by a named placeholder.
 */
#include "engine/scene/Sprite.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Placeholder.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// A piece of the frame (upright pixels, y down) drawn onto a content-space rectangle (y up).
void drawPiece(Renderer& r, const Affine& world, const SpriteFrame& f, const PixelRect& piece, const Rect& dst,
               Color4B tint) {
    // Nine-slicing can produce empty pieces, for example when a cap has no width; they are dropped
    // here.
    if (piece.w <= 0 || piece.h <= 0 || dst.size.width <= 0 || dst.size.height <= 0) return;
    Vec2 ll = world.apply(dst.origin), lr = world.apply({dst.maxX(), dst.minY()}),
         ul = world.apply({dst.minX(), dst.maxY()}), ur = world.apply({dst.maxX(), dst.maxY()});
    int fx = int(f.rect.origin.x), fy = int(f.rect.origin.y);
    if (!f.rotated) {
        Vec2 quad[4] = {ll, lr, ul, ur};
        r.drawTexture(*f.texture, PixelRect{fx + piece.x, fy + piece.y, piece.w, piece.h}, quad, tint);
        return;
    }
    // Stored turned 90 degrees clockwise: the picture's left edge runs along the stored top row.
    int fh = int(f.rect.size.height);
    // A 30x50 frame at (10,20) occupies 50x30 in the texture. Its top strip, 30x5, is read from x
    // = 10 + 50 - 0 - 5 = 55, y = 20, at size 5x30, because the picture's top lies at the right
    // end. The corners are reordered to match, turning the picture upright again.
    Vec2 quad[4] = {lr, ur, ll, ul};
    r.drawTexture(*f.texture, PixelRect{fx + fh - piece.y - piece.h, fy + piece.x, piece.h, piece.w}, quad, tint);
}

// Sutherland-Hodgman against an axis-aligned rectangle; the input is convex.
std::vector<Vec2> clipToRect(std::vector<Vec2> poly, const Rect& box) {
    // Clips against one side: keeps the inside corners and adds a point wherever an edge changes
    // sides. The four calls below each work on the result of the one before, and a polygon wholly
    // outside becomes empty.
    auto pass = [&](auto inside, auto cross) {
        std::vector<Vec2> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
            bool ia = inside(a), ib = inside(b);
            if (ia) out.push_back(a);
            if (ia != ib) out.push_back(cross(a, b));
        }
        poly = std::move(out);
    };
    // Called only for edges whose ends lie on different sides, so b.x - a.x isn't zero. From
    // (-10,0) to (10,20), x = 0 gives y = 10.
    auto atX = [](Vec2 a, Vec2 b, float x) { return Vec2(x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)); };
    auto atY = [](Vec2 a, Vec2 b, float y) { return Vec2(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y); };
    pass([&](Vec2 p) { return p.x >= box.minX(); }, [&](Vec2 a, Vec2 b) { return atX(a, b, box.minX()); });
    pass([&](Vec2 p) { return p.x <= box.maxX(); }, [&](Vec2 a, Vec2 b) { return atX(a, b, box.maxX()); });
    pass([&](Vec2 p) { return p.y >= box.minY(); }, [&](Vec2 a, Vec2 b) { return atY(a, b, box.minY()); });
    pass([&](Vec2 p) { return p.y <= box.maxY(); }, [&](Vec2 a, Vec2 b) { return atY(a, b, box.maxY()); });
    return poly;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::create() { return std::make_shared<Sprite>(); }

std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = create();
    s->setTexture(file);
    return s;
}

std::shared_ptr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    auto s = create(file);
    if (!s->isPlaceholder())
        s->setTextureRect(rect);
    else  // the part's size is known even when its picture is not
        s->showFrame(Placeholder::frame(file, rect.size), file, true);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    auto s = create();
    s->setSpriteFrame(name);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(SpriteFramePtr frame) {
    auto s = create();
    s->setSpriteFrame(std::move(frame));
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(TexturePtr texture) {
    auto s = create();
    s->setTexture(std::move(texture));
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(TexturePtr texture, const Rect& rect) {
    auto s = createWithTexture(std::move(texture));
    s->setTextureRect(rect);
    return s;
}

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

void Sprite::setTexture(const std::string& file) {
    TexturePtr tex = TextureCache::instance().addImage(file);
    if (!tex) {
        showFrame(Placeholder::frame(file), file, true);
        return;
    }
    showFrame(SpriteFrame::create(tex, Rect(0, 0, float(tex->width()), float(tex->height())), file), file, true);
}

void Sprite::setTexture(TexturePtr texture) {
    if (!texture) {
        showFrame(nullptr, {}, false);
        return;
    }
    // Copied before the texture is moved into the frame, since it is needed twice afterwards.
    std::string key = texture->key();
    Rect whole(0, 0, float(texture->width()), float(texture->height()));
    showFrame(SpriteFrame::create(std::move(texture), whole, key), key, true);
}

void Sprite::setTextureRect(const Rect& rect) {
    // Without a real texture there is nothing to cut from, so the call is ignored and a
    // placeholder keeps its size.
    if (!frame_ || !frame_->texture || frame_->placeholder) return;
    showFrame(SpriteFrame::create(frame_->texture, rect, frame_->name), source_, fromFile_);
}

void Sprite::setSpriteFrame(SpriteFramePtr frame) {
    if (!frame) {
        showFrame(nullptr, {}, false);
        return;
    }
    // A copy, because the next line may replace the frame that owns the name.
    std::string name = frame->name;
    if (!frame->texture) frame = Placeholder::frame(name, frame->originalSize);
    showFrame(std::move(frame), name, false);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (SpriteFramePtr f = SpriteFrameCache::instance().getSpriteFrame(frameName)) {
        setSpriteFrame(std::move(f));
        return;
    }
    logOnce("frame-missing:" + frameName, "missing sprite frame: " + frameName);
    showFrame(Placeholder::frame(frameName), frameName, false);
}

void Sprite::showFrame(SpriteFramePtr frame, const std::string& source, bool fromFile) {
    frame_ = std::move(frame);
    source_ = source;
    fromFile_ = fromFile;
    // Only a nine-slice sprite with an explicitly set size keeps it. Any other sprite takes the
    // new frame's original size, even if setContentSize() was called earlier.
    if (scale9_ && sizeSet_) return;
    // Calls the base version directly, so a size taken from a frame doesn't count as set by the
    // caller.
    Node::setContentSize(frame_ ? frame_->originalSize : Size());
}

void Sprite::setPreferredSize(Size size) { setContentSize(size); }

void Sprite::setContentSize(Size size) {
    sizeSet_ = true;
    Node::setContentSize(size);
}

Affine Sprite::flipped(const Affine& world) const {
    if (!flipX_ && !flipY_) return world;
    Size c = getContentSize();
    // Mirrors inside the content box: with width 100, x = 30 lands on 100 - 30 = 70. The shift by
    // the width brings the mirrored picture back over the box. This matrix acts before world.
    Affine m{flipX_ ? -1.0f : 1.0f, 0, 0, flipY_ ? -1.0f : 1.0f, flipX_ ? c.width : 0, flipY_ ? c.height : 0};
    return world * m;
}

// The content-space rectangle that the frame's pixels really cover, without the trimmed border. An
// original width of 100 with pixels from 10 to 70, shown at width 200, gives x = 20 and width 120.
// Needs a frame; the callers check that first.
Rect Sprite::imageArea() const {
    Size c = getContentSize(), o = frame_->originalSize;
    float kx = o.width > 0 ? c.width / o.width : 1, ky = o.height > 0 ? c.height / o.height : 1;
    Rect t = frame_->trimmedRect();
    return Rect(t.origin.x * kx, t.origin.y * ky, t.size.width * kx, t.size.height * ky);
}

void Sprite::draw(Renderer& r, const Affine& world) {
    if (!frame_ || !frame_->texture) return;
    Color4B tint(drawColor(), drawOpacity());
    if (tint.a == 0) return;
    Affine w = flipped(world);
    if (scale9_) {
        drawNineSlice(r, w, tint);
    } else {
        const Rect& fr = frame_->rect;
        drawPiece(r, w, *frame_, PixelRect{0, 0, int(fr.size.width), int(fr.size.height)}, imageArea(), tint);
    }
    // Unflipped: the name reads the right way round in a mirrored box.
    if (frame_->placeholder && placeholderName_)
        Placeholder::drawName(r, world, getContentSize(), frame_->name, tint.a, placeholderLabel_);
}

bool Sprite::drawBounds(Rect& out) const {
    // Flipping, trimming and nine-slicing all stay inside the content box.
    Size c = getContentSize();
    out = Rect(0, 0, c.width, c.height);
    return true;
}

void Sprite::drawNineSlice(Renderer& r, const Affine& world, Color4B tint) const {
    // Slices the frame's own pixels; a trimmed frame is stretched over the whole content.
    int fw = int(frame_->rect.size.width), fh = int(frame_->rect.size.height);
    Rect in = capInsets_;
    // Without usable insets the frame is cut into thirds: a 30x30 frame is split at 10 and 20.
    if (in.size.width <= 0 || in.size.height <= 0) in = Rect(fw / 3.0f, fh / 3.0f, fw / 3.0f, fh / 3.0f);
    int sx[4] = {0, std::clamp(int(std::lround(in.minX())), 0, fw), 0, fw};
    // The lower bound is the first cut, so the cuts never run backwards and no piece gets a
    // negative size.
    sx[2] = std::clamp(int(std::lround(in.maxX())), sx[1], fw);
    int sy[4] = {0, std::clamp(int(std::lround(in.minY())), 0, fh), 0, fh};
    sy[2] = std::clamp(int(std::lround(in.maxY())), sy[1], fh);

    Size c = getContentSize();
    // Caps keep their size; when the box is smaller than both caps, they shrink together.
    auto splits = [](float total, int a, int b) {
        float caps = float(a + b), k = caps > total && caps > 0 ? total / caps : 1;
        return std::array<float, 4>{0, a * k, total - b * k, total};
    };
    auto dx = splits(c.width, sx[1], fw - sx[2]);
    auto dyDown = splits(c.height, sy[1], fh - sy[2]);  // measured from the top
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            PixelRect piece{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            // Rows count down from the top while content y goes up, so the distances are
            // subtracted from the height.
            float top = c.height - dyDown[row], bottom = c.height - dyDown[row + 1];
            Rect dst(dx[col], bottom, dx[col + 1] - dx[col], top - bottom);
            drawPiece(r, world, *frame_, piece, dst, tint);
        }
}

void Sprite::drawPart(Renderer& r, const Affine& world, const Rect& part, Color4B tint) const {
    if (!frame_ || !frame_->texture || tint.a == 0) return;
    Rect area = imageArea();
    // The trimmed border has no pixels, so the part is cut down to the covered area.
    float x0 = std::max(part.minX(), area.minX()), x1 = std::min(part.maxX(), area.maxX());
    float y0 = std::max(part.minY(), area.minY()), y1 = std::min(part.maxY(), area.maxY());
    if (x1 <= x0 || y1 <= y0) return;
    float kx = area.size.width / frame_->rect.size.width, ky = area.size.height / frame_->rect.size.height;
    if (!(kx > 0) || !(ky > 0)) return;
    // Whole source pixels; the destination follows them so the visible part is never stretched.
    int u0 = int(std::lround((x0 - area.minX()) / kx)), u1 = int(std::lround((x1 - area.minX()) / kx));
    // Pixel rows count from the top, so the part's upper edge y1 gives the first row.
    int v0 = int(std::lround((area.maxY() - y1) / ky)), v1 = int(std::lround((area.maxY() - y0) / ky));
    if (u1 <= u0 || v1 <= v0) return;
    Rect dst(area.minX() + u0 * kx, area.maxY() - v1 * ky, (u1 - u0) * kx, (v1 - v0) * ky);
    drawPiece(r, flipped(world), *frame_, PixelRect{u0, v0, u1 - u0, v1 - v0}, dst, tint);
}

// Takes content-space points, three per triangle; one or two left over at the end are ignored.
void Sprite::drawTriangles(Renderer& r, const Affine& world, const std::vector<Vec2>& tris, Color4B tint) const {
    if (!frame_ || !frame_->texture || tint.a == 0 || tris.size() < 3) return;
    Rect area = imageArea();
    const Rect& fr = frame_->rect;
    float kx = area.size.width / fr.size.width, ky = area.size.height / fr.size.height;
    // Written as a negation so that NaN from 0 / 0 is rejected too.
    if (!(kx > 0) || !(ky > 0)) return;
    float tw = float(frame_->texture->width()), th = float(frame_->texture->height());
    Affine w = flipped(world);
    SDL_Color col{tint.r, tint.g, tint.b, tint.a};
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        // Points outside the covered area would read texture pixels beyond the frame, so each
        // triangle is clipped first and may gain corners.
        auto poly = clipToRect({tris[i], tris[i + 1], tris[i + 2]}, area);
        if (poly.size() < 3) continue;
        int base = int(verts.size());
        for (Vec2 p : poly) {
            float u = (p.x - area.minX()) / kx, v = (area.maxY() - p.y) / ky;  // upright frame pixels
            // The same quarter turn as in drawPiece(): for a turned 30x50 frame at (10,20), the
            // picture's top left corner (u = 0, v = 0) is found at (60,20).
            float px = frame_->rotated ? fr.origin.x + fr.size.height - v : fr.origin.x + u;
            float py = frame_->rotated ? fr.origin.y + u : fr.origin.y + v;
            Vec2 d = r.view().toDevice(w.apply(p));
            // Texture coordinates are fractions of the whole texture, hence the division by its
            // size.
            verts.push_back(SDL_Vertex{{d.x, d.y}, col, {px / tw, py / th}});
        }
        // A fan from the first corner, which works because the clipped polygon is convex. Five
        // corners give (0,1,2), (0,2,3) and (0,3,4), shifted by base since all polygons share one
        // vertex list.
        for (int k = 1; k + 1 < int(poly.size()); ++k) idx.insert(idx.end(), {base, base + k, base + k + 1});
    }
    if (idx.empty()) return;
    r.drawTriangles(*frame_->texture, verts, idx);
}

std::string Sprite::describe() const {
    std::string out;
    if (!source_.empty()) out = std::string(fromFile_ ? "file" : "frame") + "=\"" + source_ + "\"";
    if (isPlaceholder()) out += " placeholder";
    if (flipX_) out += " flipX";
    if (flipY_) out += " flipY";
    if (scale9_) out += " scale9";
    // With no source name the first flag would start with a space.
    if (!out.empty() && out.front() == ' ') out.erase(0, 1);
    return out;
}

}  // namespace engine
