/*
 * Draws 2D primitives on the OpenGL 1.x fixed-function pipeline by collecting them into one vertex
 * batch. Each Draw call asks Reserve for room and fills the vertices with Put, which applies the
 * current matrix and premultiplied colour on the CPU. Flush hands the batch to GL through client
 * arrays that BeginRender points at the batch. BeginRender must therefore run before drawing in a
 * frame, and EndRender flushes what is left. Blend and scissor changes flush first, because they
 * apply to a whole draw call.
 */
#include "platform/graphics/gl/GLGraphicsDevice.h"

#include <GL/gl.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/graphics/gl/GLCounters.h"
#include "platform/graphics/gl/GLSurface.h"

namespace zelka {

namespace {

// Primitive kinds of the batch; any kind of 5 or more is a polygon of that many vertices.
constexpr int kKindPoints = 1;
constexpr int kKindLines = 2;
constexpr int kKindTriangles = 3;
constexpr int kKindQuads = 4;

constexpr int kVertexStride = 20;           // bytes: x, y, u, v floats + 4 colour bytes
constexpr float kPixelCentre = 0.5f;        // points and lines hit pixel centres
// Ovals get at least 12 segments, so a tiny or zero-size oval is still a 12-gon.
constexpr int kMinOvalSegments = 12;
constexpr float kMaxColorByte = 255.0f;

// int(value) clamped to 0-255; NaN gives 0. Converting first would wrap (or be undefined).
std::uint8_t ColorByte(float value)
{
    if (!(value > 0.0f)) {
        return 0;
    }
    // Truncates after the clamp: 127.9 gives 127 and 300 gives 255.
    return static_cast<std::uint8_t>(std::min(value, kMaxColorByte));
}

int OvalSegments(float count)
{
    // The negated comparison also sends NaN to the minimum; a count of 5 gives 12, 2000 gives
    // 1024, and 30 gives 28.
    if (!(count >= static_cast<float>(kMinOvalSegments))) {
        return kMinOvalSegments;
    }
    if (count > static_cast<float>(GLGraphicsDevice::kMaxOvalSegments)) {
        return GLGraphicsDevice::kMaxOvalSegments;
    }
    return static_cast<int>(count) & ~3;   // largest multiple of 4 not above
}

// A polygon's vertex count, or 0 (nothing to draw) for none or too many.
int PolygonVertices(std::size_t count)
{
    // Zero passes through, and Reserve returns null for a count of 0. A polygon of 1 to 4 vertices
    // lands in the point, line, triangle or quad kind, because the vertex count doubles as the
    // kind.
    return count <= static_cast<std::size_t>(GLGraphicsDevice::kMaxPolygonVertices)
               ? static_cast<int>(count)
               : 0;
}

}  // namespace

GLGraphicsDevice::GLGraphicsDevice(WindowSizeFn windowSize) : windowSize_(std::move(windowSize))
{
    if (windowSize_) {
        windowSize_(width_, height_);
    }
    // Quad k uses vertices 4k..4k+3 as triangles (4k, 4k+1, 4k+2) and (4k, 4k+2, 4k+3); quad 1
    // gets 4, 5, 6, 4, 6, 7. The last base, 16380, fits 16 bits.
    for (int quad = 0; quad < kBatchQuads; ++quad) {
        const auto base = static_cast<std::uint16_t>(quad * 4);
        std::uint16_t* index = &quadIndices_[static_cast<std::size_t>(quad) * 6];
        index[0] = base;
        index[1] = static_cast<std::uint16_t>(base + 1);
        index[2] = static_cast<std::uint16_t>(base + 2);
        index[3] = base;
        index[4] = static_cast<std::uint16_t>(base + 2);
        index[5] = static_cast<std::uint16_t>(base + 3);
    }
}

int GLGraphicsDevice::BeginRender()
{
    // The size is read again each frame, so a resized window gets a matching viewport and
    // projection.
    if (windowSize_) {
        windowSize_(width_, height_);
    }
    glViewport(0, 0, width_, height_);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Top and bottom are swapped, so y grows downward from the top-left corner in pixels.
    glOrtho(0, width_, height_, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // The client arrays point into the member vertices_, so each Flush draws whatever Put wrote
    // there without passing pointers again.
    glVertexPointer(2, GL_FLOAT, kVertexStride, &vertices_[0].x);
    glTexCoordPointer(2, GL_FLOAT, kVertexStride, &vertices_[0].u);
    glColorPointer(4, GL_UNSIGNED_BYTE, kVertexStride, &vertices_[0].rgba[0]);

    glEnable(GL_BLEND);
    // Source factor ONE matches the premultiplied colours built by UpdateColor.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);

    vertexCount_ = 0;
    primitiveKind_ = 0;
    primitiveSurface_ = nullptr;
    return 1;
}

void GLGraphicsDevice::EndRender()
{
    Flush();
}

Ref<Surface> GLGraphicsDevice::LoadSurface(std::string_view path)
{
    auto surface = std::make_shared<GLSurface>();
    if (!LoadSurface_UNSAFE_(*surface, path)) {
        return nullptr;
    }
    surface->Bind();
    return surface;
}

Ref<Surface> GLGraphicsDevice::CreateSurface(int width, int height)
{
    auto surface = std::make_shared<GLSurface>(width, height, kSurfaceDepthRgba);
    surface->Bind();
    return surface;
}

Ref<Surface> GLGraphicsDevice::NewSurface()
{
    return std::make_shared<GLSurface>();
}

void GLGraphicsDevice::Cls(float r, float g, float b)
{
    // Pending vertices are discarded rather than drawn, and the 0-255 inputs are scaled to GL's
    // 0-1 range.
    vertexCount_ = 0;
    primitiveKind_ = 0;
    primitiveSurface_ = nullptr;
    glClearColor(r / kMaxColorByte, g / kMaxColorByte, b / kMaxColorByte, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GLGraphicsDevice::UpdateColor()
{
    // Colours are stored premultiplied by alpha: red 200 with alpha 0.5 packs as 100, and the
    // alpha byte as 127 (127.5 truncated).
    color_ = {ColorByte(red_ * alpha_), ColorByte(green_ * alpha_), ColorByte(blue_ * alpha_),
              ColorByte(kMaxColorByte * alpha_)};
}

void GLGraphicsDevice::SetAlpha(float a)
{
    alpha_ = a;
    UpdateColor();
}

void GLGraphicsDevice::SetColor(float r, float g, float b)
{
    red_ = r;
    green_ = g;
    blue_ = b;
    UpdateColor();
}

void GLGraphicsDevice::SetBlend(int mode)
{
    // The blend function applies to a whole draw call, so vertices already batched are drawn under
    // the old mode first.
    Flush();
    if (mode == kBlendAdditive) {
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void GLGraphicsDevice::SetScissor(int x, int y, int w, int h)
{
    Flush();
    if (x == 0 && y == 0 && w == width_ && h == height_) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // GL rejects a negative size (and would then keep the old rectangle): clip to nothing.
    w = std::max(w, 0);
    h = std::max(h, 0);
    glEnable(GL_SCISSOR_TEST);
    // GL measures y from the bottom: in a 480-high window, y 100 with h 50 gives a GL y of 330.
    glScissor(x, height_ - y - h, w, h);
}

void GLGraphicsDevice::SetMatrix(float ix, float iy, float jx, float jy, float tx, float ty)
{
    ix_ = ix;
    iy_ = iy;
    jx_ = jx;
    jy_ = jy;
    tx_ = tx;
    ty_ = ty;
    // The identity marks the matrix as unused, so Put skips the multiply.
    transformed_ = !(ix == 1 && iy == 0 && jx == 0 && jy == 1 && tx == 0 && ty == 0);
}

GLGraphicsDevice::Vertex* GLGraphicsDevice::Reserve(int kind, int count, GLSurface* surface)
{
    if (count < 1 || count > kBatchVertices) {
        return nullptr;
    }
    // Only the raw surface pointer is compared; callers store the owning Ref after this call,
    // because Flush clears primitiveSurface_. Ovals and polygons use their vertex count as kind,
    // so only same-size ones share a batch.
    if (kind != primitiveKind_ || surface != primitiveSurface_.get() ||
        vertexCount_ + count > kBatchVertices) {
        Flush();
        primitiveKind_ = kind;
    }
    Vertex* first = &vertices_[static_cast<std::size_t>(vertexCount_)];
    vertexCount_ += count;
    return first;
}

void GLGraphicsDevice::Put(Vertex* vertex, float x, float y, float u, float v) const
{
    if (transformed_) {
        const float px = x;
        // The affine map is x' = ix*x + jx*y + tx and y' = iy*x + jy*y + ty; px keeps the old x
        // because x is overwritten first.
        x = ix_ * px + jx_ * y + tx_;
        y = iy_ * px + jy_ * y + ty_;
    }
    vertex->x = x;
    vertex->y = y;
    vertex->u = u;
    vertex->v = v;
    // Each vertex takes the colour current at Put time, so colour changes need no flush.
    std::memcpy(vertex->rgba, color_.data(), color_.size());
}

void GLGraphicsDevice::Flush()
{
    if (vertexCount_ == 0) {
        primitiveSurface_ = nullptr;
        return;
    }
    GLSurface* texture = static_cast<GLSurface*>(primitiveSurface_.get());
    if (texture != nullptr) {
        // Texturing is on only for a surface batch and is turned off after the draw, leaving
        // untextured drawing as the default.
        glEnable(GL_TEXTURE_2D);
        texture->Bind();
    }
    switch (primitiveKind_) {
    case kKindPoints:
        glDrawArrays(GL_POINTS, 0, vertexCount_);
        ++GLStats().drawCalls;
        break;
    case kKindLines:
        glDrawArrays(GL_LINES, 0, vertexCount_);
        ++GLStats().drawCalls;
        break;
    case kKindTriangles:
        glDrawArrays(GL_TRIANGLES, 0, vertexCount_);
        ++GLStats().drawCalls;
        break;
    case kKindQuads:
        // Each 4 vertices become 6 indices from the prebuilt list, so 8 batched vertices draw 12
        // indices.
        glDrawElements(GL_TRIANGLES, vertexCount_ / 4 * 6, GL_UNSIGNED_SHORT, quadIndices_.data());
        ++GLStats().drawCalls;
        break;
    default:
        // Polygons are drawn as one fan each, kind vertices at a time: 18 batched vertices of kind
        // 6 make 3 draw calls.
        for (int first = 0; first + primitiveKind_ <= vertexCount_; first += primitiveKind_) {
            glDrawArrays(GL_TRIANGLE_FAN, first, primitiveKind_);
            ++GLStats().drawCalls;
        }
        break;
    }
    if (texture != nullptr) {
        glDisable(GL_TEXTURE_2D);
    }
    vertexCount_ = 0;
    primitiveSurface_ = nullptr;
}

GLSurface* GLGraphicsDevice::TextureOf(const Ref<Surface>& surface)
{
    // Every surface given to this device must be a GLSurface; debug builds check it.
    assert(surface == nullptr || dynamic_cast<GLSurface*>(surface.get()) != nullptr);
    auto* texture = static_cast<GLSurface*>(surface.get());
    if (texture != nullptr) {
        // The texture's scales are needed now, not at the flush.
        texture->EnsureTexture();
    }
    return texture;
}

void GLGraphicsDevice::DrawPoint(float x, float y)
{
    Vertex* v = Reserve(kKindPoints, 1, nullptr);
    Put(v, x, y);
    // The half-pixel offset is added after the matrix, in screen space, so the point lands on a
    // pixel centre whatever the transform.
    v->x += kPixelCentre;
    v->y += kPixelCentre;
}

void GLGraphicsDevice::DrawRect(float x, float y, float w, float h)
{
    Vertex* v = Reserve(kKindQuads, 4, nullptr);
    Put(v, x, y);
    Put(v + 1, x + w, y);
    Put(v + 2, x + w, y + h);
    Put(v + 3, x, y + h);
}

void GLGraphicsDevice::DrawLine(float x1, float y1, float x2, float y2)
{
    Vertex* v = Reserve(kKindLines, 2, nullptr);
    Put(v, x1, y1);
    Put(v + 1, x2, y2);
    for (int i = 0; i < 2; ++i) {
        v[i].x += kPixelCentre;
        v[i].y += kPixelCentre;
    }
}

void GLGraphicsDevice::DrawOval(float x, float y, float w, float h)
{
    const float rx = w / 2;
    const float ry = h / 2;
    float count;
    if (transformed_) {
        // The segment count follows the on-screen size, with each radius scaled by the length of
        // its axis; rx = ry = 20 unscaled gives 40, which OvalSegments keeps.
        count = std::abs(rx) * std::hypot(ix_, iy_) + std::abs(ry) * std::hypot(jx_, jy_);
    } else {
        // Each radius truncated on its own, as the batch always did.
        count = std::abs(std::trunc(rx)) + std::abs(std::trunc(ry));
    }
    const int segments = OvalSegments(count);
    const float cx = x + rx;
    const float cy = y + ry;
    // The kind equals the segment count, which lies between 12 and 1024, so Reserve never returns
    // null here.
    Vertex* v = Reserve(segments, segments, nullptr);
    for (int i = 0; i < segments; ++i) {
        const double t = i * 2 * std::numbers::pi / segments;
        // Vertices start at the rightmost point; subtracting the sine runs them counter-clockwise
        // on the y-down screen.
        Put(v + i, cx + rx * static_cast<float>(std::cos(t)), cy - ry * static_cast<float>(std::sin(t)));
    }
}

void GLGraphicsDevice::DrawPoly(std::span<const float> xy)
{
    const int count = PolygonVertices(xy.size() / 2);
    Vertex* v = Reserve(count, count, nullptr);
    if (v == nullptr) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        Put(v + i, xy[2 * i], xy[2 * i + 1]);
    }
}

void GLGraphicsDevice::DrawPoly2(std::span<const float> xyuv, const Ref<Surface>& surface,
                                 float offsetX, float offsetY)
{
    GLSurface* texture = TextureOf(surface);
    const int count = PolygonVertices(xyuv.size() / 4);
    if (texture == nullptr || count == 0) {
        return;
    }
    Vertex* v = Reserve(count, count, texture);
    primitiveSurface_ = surface;
    const float us = texture->UScale();
    const float vs = texture->VScale();
    for (int i = 0; i < count; ++i) {
        const float* in = &xyuv[4 * static_cast<std::size_t>(i)];
        // Texture coordinates come in pixels, are shifted by the offset, then are multiplied by
        // the surface's UScale and VScale.
        Put(v + i, in[0], in[1], (in[2] + offsetX) * us, (in[3] + offsetY) * vs);
    }
}

void GLGraphicsDevice::DrawSurface(const Ref<Surface>& surface, float x, float y)
{
    GLSurface* texture = TextureOf(surface);
    if (texture == nullptr) {
        return;
    }
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    const float u = w * texture->UScale();
    const float v = h * texture->VScale();
    Vertex* q = Reserve(kKindQuads, 4, texture);
    primitiveSurface_ = surface;
    Put(q, x, y, 0, 0);
    Put(q + 1, x + w, y, u, 0);
    Put(q + 2, x + w, y + h, u, v);
    Put(q + 3, x, y + h, 0, v);
}

void GLGraphicsDevice::DrawSurface2(const Ref<Surface>& surface, float x, float y, int srcX,
                                    int srcY, int srcW, int srcH)
{
    GLSurface* texture = TextureOf(surface);
    if (texture == nullptr) {
        return;
    }
    // The quad is drawn at the source rectangle's own size, with texture corners from (srcX, srcY)
    // to (srcX+srcW, srcY+srcH) times the scales.
    const float w = static_cast<float>(srcW);
    const float h = static_cast<float>(srcH);
    const float us = texture->UScale();
    const float vs = texture->VScale();
    const float u0 = static_cast<float>(srcX) * us;
    const float v0 = static_cast<float>(srcY) * vs;
    const float u1 = (static_cast<float>(srcX) + w) * us;
    const float v1 = (static_cast<float>(srcY) + h) * vs;
    Vertex* q = Reserve(kKindQuads, 4, texture);
    primitiveSurface_ = surface;
    Put(q, x, y, u0, v0);
    Put(q + 1, x + w, y, u1, v0);
    Put(q + 2, x + w, y + h, u1, v1);
    Put(q + 3, x, y + h, u0, v1);
}

void GLGraphicsDevice::ReadPixels(std::span<int> pixels, int x, int y, int w, int h, int offset,
                                  int pitch)
{
    Flush();
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    // The request is clipped to the window, with sums in long long so x + w cannot overflow. For
    // example, x = -10 and w = 50 in a 640-wide window reads columns 0 to 39.
    const auto right = static_cast<int>(std::min<long long>(static_cast<long long>(x) + w, width_));
    const auto bottom = static_cast<int>(std::min<long long>(static_cast<long long>(y) + h, height_));
    if (left >= right || top >= bottom) {
        return;
    }
    const int readW = right - left;
    const int readH = bottom - top;
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(readW) * readH);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // BGRA bytes read as one little-endian int are 0xAARRGGBB. GL rows run bottom-up.
    glReadPixels(left, height_ - bottom, readW, readH, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    const auto count = static_cast<long long>(pixels.size());
    for (int row = top; row < bottom; ++row) {
        // Buffer row bottom-1-row flips GL's bottom-up order: with top 0 and bottom 480, screen
        // row 0 comes from buffer row 479.
        const std::uint32_t* source = &rows[static_cast<std::size_t>(bottom - 1 - row) * readW];
        for (int col = left; col < right; ++col) {
            // Targets are placed relative to the requested x and y, not the clipped corner, so
            // clipped pixels keep their place in the caller's layout; any index outside the span
            // is skipped.
            const long long target = offset + static_cast<long long>(row - y) * pitch + (col - x);
            if (target >= 0 && target < count) {
                pixels[static_cast<std::size_t>(target)] = static_cast<int>(source[col - left]);
            }
        }
    }
}

void GLGraphicsDevice::WritePixels2(const Ref<Surface>& surface, std::span<const int> pixels,
                                    int x, int y, int w, int h, int offset, int pitch)
{
    if (surface != nullptr) {
        surface->SetSubData(x, y, w, h, pixels, offset, pitch);
    }
}

}  // namespace zelka
