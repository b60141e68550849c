#include "platform/gles2/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/log.h"
#include "platform/gles2/shaders.h"

namespace gles2 {
namespace {

// 16-bit indices: at most 65536 vertices per draw call.
constexpr std::uint32_t kMaxQuadsPerDraw = 65536 / 4;

bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

const void* byteOffset(std::size_t offset) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset));
}

// The renderer whose fixed state (setFixedState) the context holds now: another renderer on the
// same context (a test's, a tool's) changes it, and the next frame sets it up again.
const Renderer* stateHolder = nullptr;

GLint currentFramebuffer() {
    GLint fb = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fb);
    return fb;
}

// A new texture of width x height RGBA texels, contents undefined, filtered linearly and clamped at
// its edges; left bound.
GLuint emptyTexture(int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Whether every texel of these RGBA bytes is fully opaque.
bool opaque(const std::uint8_t* rgba, std::size_t bytes) {
    for (std::size_t i = 3; i < bytes; i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

// Paints a picture into the bound texture a band of rows at a time (about 1 MiB each), so it is
// never whole in memory. True if every texel came out fully opaque.
bool paintInBands(const engine::Texture& t) {
    constexpr std::size_t kBandBytes = std::size_t(1) << 20;
    const std::size_t rowBytes = std::size_t(t.width) * 4;
    const int rows = int(std::clamp<std::size_t>(kBandBytes / rowBytes, 1, std::size_t(t.height)));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    std::vector<std::uint8_t> band(rowBytes * std::size_t(rows));
    const engine::BandPainter paint = t.inBands();
    bool allOpaque = true;
    for (int y = 0; y < t.height; y += rows) {
        const int count = std::min(rows, t.height - y);
        paint(count, band.data());
        allOpaque = allOpaque && opaque(band.data(), rowBytes * std::size_t(count));
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, t.width, count, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
    }
    return allOpaque;
}

// Whether the point lies inside (or on) the convex quad with corners in order, either winding.
bool insideQuad(const Vertex* quad, float x, float y) {
    bool anyLeft = false, anyRight = false;
    for (int i = 0; i < 4; ++i) {
        const Vertex& a = quad[i];
        const Vertex& b = quad[(i + 1) % 4];
        const float cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        anyLeft = anyLeft || cross > 0;
        anyRight = anyRight || cross < 0;
    }
    return !(anyLeft && anyRight);
}

}  // namespace

// --- RenderTarget ---------------------------------------------------------------------------

RenderTarget::~RenderTarget() = default;

bool RenderTarget::resize(int width, int height) {
    if (valid() && width == width_ && height == height_) return true;
    release();
    if (width <= 0 || height <= 0) return false;
    const GLint previous = currentFramebuffer();
    texture_ = emptyTexture(width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        engine::log("renderer: offscreen target " + std::to_string(width) + "x" + std::to_string(height) +
                    " is not supported");
        release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void RenderTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    framebuffer_ = texture_ = 0;
    width_ = height_ = 0;
}

// --- Renderer -------------------------------------------------------------------------------

Renderer::~Renderer() {  // GL objects go in shutdown(), while the context still exists
    if (stateHolder == this) stateHolder = nullptr;
}

bool Renderer::init(std::span<const std::uint8_t> font) {
    if (!program_) {
        program_ = buildProgram();
        if (!program_) return false;
        scaleLocation_ = glGetUniformLocation(program_, "u_scale");
        glUseProgram(program_);
        glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);

        // Every draw is a quad, so one index pattern serves all of them.
        std::vector<GLushort> indices(std::size_t(kMaxQuadsPerDraw) * 6);
        for (std::uint32_t q = 0; q < kMaxQuadsPerDraw; ++q) {
            const auto base = static_cast<GLushort>(q * 4);
            GLushort* i = &indices[std::size_t(q) * 6];
            i[0] = base;
            i[1] = GLushort(base + 1);
            i[2] = GLushort(base + 2);
            i[3] = GLushort(base + 2);
            i[4] = GLushort(base + 3);
            i[5] = base;
        }
        glGenBuffers(1, &indexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &vertexBuffer_);

        const std::uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &whiteTexture_);
        glBindTexture(GL_TEXTURE_2D, whiteTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

        textures_.reserve(512);
        blitVertices_.resize(4);
        resetAtlas();
        setFixedState();
        if (font_.loaded()) uploadFontAtlas();  // a font given before the context existed
    }
    return font.empty() || setFont(font);
}

bool Renderer::setFont(std::span<const std::uint8_t> font) {
    if (!font_.load(font)) {
        engine::log("renderer: the font could not be read; text is not drawn");
        return false;
    }
    if (program_) {
        uploadFontAtlas();
        // The glyphs' place on a page was the old font's. The pictures stay where they are: placed
        // anew, every one drawn so far would be made again to be copied up.
        atlas_.forgetFont();
    }
    return true;
}

void Renderer::setAtlasEnabled(bool enabled) {
    atlasEnabled_ = enabled;
    if (program_) resetAtlas();
}

// Pages of 4096 x 4096 where the GPU has them: on a phone-sized screen every picture but the
// backdrops and the glyphs then share one page, so a screen draws in a handful of calls.
void Renderer::resetAtlas() {
    for (GLuint page : pages_)
        if (page) glDeleteTextures(1, &page);
    pages_.clear();
    pageRows_.clear();
    const int size = std::min(4096, int(maxTextureSize_));
    atlas_.reset(atlasEnabled_ && size >= 1024 ? size : 0);
}

// Gives every page's texture the rows its pictures need: a grown page is made anew and its old
// rows copied over on the GPU (the pictures' pixels may be gone from the CPU).
void Renderer::fitPages() {
    const int width = atlas_.pageSize();
    for (int i = 0; i < atlas_.pageCount(); ++i) {
        if (int(pages_.size()) <= i) {
            pages_.push_back(0);
            pageRows_.push_back(0);
        }
        const int rows = atlas_.pageRows(i);
        const auto at = std::size_t(i);
        if (rows == 0 || rows == pageRows_[at]) continue;
        const GLuint grown = emptyTexture(width, rows);
        if (pages_[at]) {
            const GLint previous = currentFramebuffer();
            GLuint framebuffer = 0;
            glGenFramebuffers(1, &framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pages_[at], 0);
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, pageRows_[at]);
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteTextures(1, &pages_[at]);
        }
        pages_[at] = grown;
        pageRows_[at] = rows;
    }
}

// Copies the pictures placed on pages since the last frame, each with its border.
void Renderer::uploadPlacements() {
    fitPages();
    // In bands of about 256 KiB: a big picture (the glow, the orbit ring) needs no whole copy beside it.
    constexpr std::size_t kBandBytes = std::size_t(256) << 10;
    for (const TextureAtlas::Placement& p : atlas_.pending()) {
        glBindTexture(GL_TEXTURE_2D, pages_[std::size_t(p.page)]);
        int w = 0, h = 0;
        placementPixels(p, font_, placementPixels_, w, h, 0, 0);  // its size
        const int rows = int(std::clamp<std::size_t>(kBandBytes / (std::size_t(w) * 4), 1, std::size_t(h)));
        for (int y = 0; y < h; y += rows) {
            placementPixels(p, font_, placementPixels_, w, h, y, rows);
            glTexSubImage2D(GL_TEXTURE_2D, 0, p.x - TextureAtlas::kBorder, p.y - TextureAtlas::kBorder + y, w,
                            std::min(rows, h - y), GL_RGBA, GL_UNSIGNED_BYTE, placementPixels_.data());
        }
        if (p.texture) p.texture->releasePixels();  // the page holds them now
        ++stats_.textureUploads;
    }
    atlas_.clearPending();
}

void Renderer::uploadFontAtlas() {
    if (!fontTexture_) glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, font_.atlasWidth(), font_.atlasHeight(), 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 font_.atlas().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // No mipmaps: a distance field stays smooth under linear filtering down to about a third of
    // its size, and making the levels would cost the first frame its time.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Renderer::shutdown() {
    for (auto& [id, uploaded] : textures_)
        if (uploaded.name != whiteTexture_) glDeleteTextures(1, &uploaded.name);
    for (auto& [texture, uploaded] : unnamed_)
        if (uploaded.name != whiteTexture_) glDeleteTextures(1, &uploaded.name);
    textures_.clear();
    unnamed_.clear();
    for (GLuint page : pages_)
        if (page) glDeleteTextures(1, &page);
    pages_.clear();
    pageRows_.clear();
    atlas_.reset(0);
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (program_) glDeleteProgram(program_);
    fontTexture_ = whiteTexture_ = vertexBuffer_ = indexBuffer_ = program_ = 0;
    framesDrawn_ = 0;
    if (stateHolder == this) stateHolder = nullptr;
}

void Renderer::render(const engine::DrawList& list) { draw(list, 0, list.targetWidth, list.targetHeight); }

void Renderer::render(const engine::DrawList& list, const RenderTarget& target) {
    draw(list, target.framebuffer(), target.width(), target.height());
    bindFramebuffer(0);
}

// The state every draw shares, set once for the context: the renderer alone draws with it, and
// each of these calls costs a WebGL frame a crossing into the browser.
void Renderer::setFixedState() {
    stateHolder = this;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    for (GLuint a = kPosition; a <= kClip; ++a) glEnableVertexAttribArray(a);
    layoutBase_ = kNoLayout;
    blending_ = false;
    scale_ = {};
    clearColor_ = {-1, -1, -1, -1};  // none yet
    framebuffer_ = kNoFramebuffer;
    viewportWidth_ = viewportHeight_ = 0;
}

void Renderer::bindFramebuffer(GLuint framebuffer) {
    if (framebuffer == framebuffer_) return;
    framebuffer_ = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void Renderer::setBlending(bool on) {
    if (on == blending_) return;
    blending_ = on;
    if (on)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
}

void Renderer::setTargetSize(int width, int height) {
    if (width != viewportWidth_ || height != viewportHeight_) {
        viewportWidth_ = width;
        viewportHeight_ = height;
        glViewport(0, 0, width, height);
    }
    const engine::Vec2 scale{2.0f / float(width), 2.0f / float(height)};
    if (scale.x == scale_.x && scale.y == scale_.y) return;
    scale_ = scale;
    glUniform2f(scaleLocation_, scale.x, scale.y);
}

// Puts up a frame's vertices in one call; the buffer's old storage is let go with it, so the
// upload never waits for the GPU to finish with last frame's.
void Renderer::uploadVertices(const Vertex* vertices, std::size_t count) {
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(Vertex)), vertices, GL_STREAM_DRAW);
}

void Renderer::draw(const engine::DrawList& list, GLuint framebuffer, int width, int height) {
    stats_ = {};
    if (!program_ || width <= 0 || height <= 0) return;
    if (stateHolder != this) setFixedState();
    bindFramebuffer(framebuffer);
    setTargetSize(width, height);

    atlas_.beginFrame();
    geometry_.build(list, width, height, font_.loaded() ? &font_ : nullptr, atlas_.pageSize() > 0 ? &atlas_ : nullptr);
    if (framesDrawn_++ > 0) preload(list.preload);  // the first frame waits for nothing it does not show
    if (atlas_.takeGrowth())                        // a page grew: the slots' texture coordinates changed
        geometry_.build(list, width, height, font_.loaded() ? &font_ : nullptr, &atlas_);
    uploadPlacements();
    // Pages left behind by pictures made again for a new screen size.
    for (int page = 0; atlas_.takeUnusedPage(page);) {
        glDeleteTextures(1, &pages_[std::size_t(page)]);
        pages_[std::size_t(page)] = 0;
        pageRows_[std::size_t(page)] = 0;
    }
    // The whole target takes the clear colour: the scene fills any window shape, and clips to the
    // play area itself what must stay inside it. A backdrop over all of it makes the clear moot (on
    // the web a clear is a call into the browser and a pass over every pixel).
    if (!firstQuadCoversTarget(width, height)) {
        const engine::Color& c = list.clearColor;
        if (c.r != clearColor_.r || c.g != clearColor_.g || c.b != clearColor_.b) {
            clearColor_ = c;
            glClearColor(c.r, c.g, c.b, 1.0f);
        }
        glClear(GL_COLOR_BUFFER_BIT);
    }
    submit();
}

void Renderer::bindVertexLayout(std::size_t firstVertex) {
    // The pointers stay with the buffer when its storage is replaced: only a new base needs them.
    if (firstVertex == layoutBase_) return;
    layoutBase_ = firstVertex;
    const std::size_t base = firstVertex * sizeof(Vertex);
    constexpr GLsizei stride = sizeof(Vertex);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(base + offsetof(Vertex, x)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(base + offsetof(Vertex, u)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, byteOffset(base + offsetof(Vertex, r)));
    glVertexAttribPointer(kDiscCoord, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(base + offsetof(Vertex, lx)));
    glVertexAttribPointer(kShade, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(base + offsetof(Vertex, mode)));
    glVertexAttribPointer(kClip, 4, GL_UNSIGNED_SHORT, GL_FALSE, stride, byteOffset(base + offsetof(Vertex, clipX0)));
}

void Renderer::submit() {
    const std::vector<Vertex>& vertices = geometry_.vertices();
    stats_.quads = int(vertices.size() / 4);
    if (vertices.empty()) return;

    uploadVertices(vertices.data(), vertices.size());
    setBlending(true);
    for (const Batch& batch : geometry_.batches()) {
        glBindTexture(GL_TEXTURE_2D, textureFor(batch.texture));
        for (std::uint32_t done = 0; done < batch.quadCount; done += kMaxQuadsPerDraw) {
            const std::uint32_t first = batch.firstQuad + done;
            const std::uint32_t count = std::min(kMaxQuadsPerDraw, batch.quadCount - done);
            // The indices reach kMaxQuadsPerDraw quads past the layout's base: draws within that
            // span share one layout and start at their own place in the index buffer.
            std::size_t base = layoutBase_;
            if (base == kNoLayout || first < base / 4 || first + count > base / 4 + kMaxQuadsPerDraw)
                base = std::size_t(first) * 4;
            bindVertexLayout(base);
            const std::size_t firstIndex = (std::size_t(first) - base / 4) * 6;
            glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT,
                           byteOffset(firstIndex * sizeof(GLushort)));
            ++stats_.drawCalls;
        }
    }
}

// Pictures not drawn yet go up a few a frame, so that their CPU copies go as well.
void Renderer::preload(std::span<const engine::Texture* const> pictures) {
    constexpr std::size_t kBytesPerFrame = std::size_t(4) << 20;
    std::size_t bytes = 0;
    for (const engine::Texture* t : pictures) {
        if (bytes >= kBytesPerFrame) return;
        // Up already, or not made yet.
        if (!t || t->id == 0 || !(t->hasPixels() || t->waitsForBands) || t->width <= 0 || t->height <= 0) continue;
        if (atlas_.pageSize() > 0 && atlas_.knows(*t)) {
            if (atlas_.slot(t)) continue;  // on a page; its pixels were kept for a reason (no remake)
        } else if (atlas_.pageSize() > 0 && atlas_.slot(t)) {
            bytes += t->pixels().size();  // placed now, copied up below
            continue;
        }
        if (const auto it = textures_.find(t->id); it != textures_.end() && it->second.revision == t->revision)
            continue;
        bytes += t->bytesForRenderer();
        textureFor(t);
    }
}

GLuint Renderer::textureFor(const engine::Texture* texture) {
    if (!texture) return whiteTexture_;
    if (texture == Geometry::fontAtlas()) return fontTexture_ ? fontTexture_ : whiteTexture_;
    if (const int page = atlas_.pageOf(texture); page >= 0 && page < int(pages_.size()))
        return pages_[std::size_t(page)];
    return uploaded(texture).name;
}

const Renderer::Uploaded& Renderer::uploaded(const engine::Texture* texture) {
    if (texture->id == 0) {
        auto it = unnamed_.find(texture);
        if (it != unnamed_.end()) return it->second;
        return unnamed_.emplace(texture, upload(*texture)).first->second;
    }
    auto it = textures_.find(texture->id);
    if (it == textures_.end()) return textures_.emplace(texture->id, upload(*texture)).first->second;
    if (it->second.revision != texture->revision) {
        // Made again (for a new screen size): the new pixels replace the old ones.
        if (it->second.name != whiteTexture_) glDeleteTextures(1, &it->second.name);
        it->second = upload(*texture);
    }
    return it->second;
}

// Whether the frame's first quad hides whatever the target held: an opaque picture, drawn at full
// alpha and unclipped, over every pixel of the target. Blending it over anything gives its own
// colours, so the clear before it would change no pixel.
bool Renderer::firstQuadCoversTarget(int width, int height) {
    const std::vector<Vertex>& vertices = geometry_.vertices();
    if (vertices.size() < 4) return false;
    const Vertex* quad = vertices.data();
    const engine::Texture* texture = geometry_.batches().front().texture;
    if (!texture || texture == Geometry::fontAtlas() || atlas_.pageOf(texture) >= 0) return false;
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = quad[i];
        if (v.a != 255 || v.mode != float(ShadeMode::Textured) || v.lx != 0 || v.ly != 0 || v.clipX0 > 0 ||
            v.clipY0 > 0 || v.clipX1 < width || v.clipY1 < height)
            return false;
    }
    const float w = float(width), h = float(height);
    if (!insideQuad(quad, 0, 0) || !insideQuad(quad, w, 0) || !insideQuad(quad, w, h) || !insideQuad(quad, 0, h))
        return false;
    return uploaded(texture).opaque;
}

std::size_t Renderer::textureBytes() const {
    std::size_t bytes = 0;
    for (int rows : pageRows_) bytes += std::size_t(rows) * std::size_t(atlas_.pageSize()) * 4;
    if (fontTexture_) bytes += std::size_t(font_.atlasWidth()) * std::size_t(font_.atlasHeight());
    for (const auto& [id, uploaded] : textures_) bytes += uploaded.bytes;
    for (const auto& [texture, uploaded] : unnamed_) bytes += uploaded.bytes;
    return bytes;
}

Renderer::Uploaded Renderer::upload(const engine::Texture& t) {
    ++stats_.textureUploads;
    const std::size_t needed = std::size_t(std::max(t.width, 0)) * std::size_t(std::max(t.height, 0)) * 4;
    // With no CPU copy a picture that can be painted in bands is, rather than made whole again.
    const bool inBands = !t.hasPixels() && t.inBands;
    t.waitsForBands = false;
    const std::vector<std::uint8_t>& pixels = inBands ? t.rgba : t.pixels();  // made again if they were let go
    if (t.width <= 0 || t.height <= 0 || (!inBands && pixels.size() < needed) || t.width > maxTextureSize_ ||
        t.height > maxTextureSize_) {
        engine::log("renderer: texture " + std::to_string(t.id) + " (" + std::to_string(t.width) + "x" +
                    std::to_string(t.height) + ") cannot be uploaded; drawn white");
        return {whiteTexture_, t.revision, 0, true};
    }
    const bool pot = isPowerOfTwo(t.width) && isPowerOfTwo(t.height);
    if (t.repeat && !pot)
        engine::log("renderer: texture " + std::to_string(t.id) + " repeats but is not a power of two; clamped");
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    bool allOpaque = false;
    if (inBands) {
        allOpaque = paintInBands(t);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        allOpaque = opaque(pixels.data(), needed);
        t.releasePixels();  // the GPU holds them now
    }
    const GLint wrap = t.repeat && pot ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (t.smooth) {
        // Pictures are made at about the size they are drawn at, so linear filtering is enough and
        // no mipmap pass holds up the first frame.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return {name, t.revision, needed, allOpaque};
}

void Renderer::blit(const RenderTarget& target, int width, int height) {
    if (!program_ || !target.valid() || width <= 0 || height <= 0) return;
    if (stateHolder != this) setFixedState();
    setTargetSize(width, height);
    setBlending(false);
    const float w = float(width), h = float(height);
    // The target's texture has its bottom row at v = 0, like the window.
    const float corners[4][4] = {{0, 0, 0, 0}, {w, 0, 1, 0}, {w, h, 1, 1}, {0, h, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        Vertex& v = blitVertices_[std::size_t(i)];
        v = {corners[i][0],
             corners[i][1],
             corners[i][2],
             corners[i][3],
             255,
             255,
             255,
             255,
             0,
             0,
             float(ShadeMode::Textured),
             1.0f,
             0,
             0,
             kNoClip,
             kNoClip};
    }
    uploadVertices(blitVertices_.data(), 4);
    glBindTexture(GL_TEXTURE_2D, target.texture());
    bindVertexLayout(0);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    ++stats_.drawCalls;
}

void Renderer::readPixels(int width, int height, std::vector<std::uint8_t>& rgba) const {
    rgba.assign(std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)) * 4, 0);
    if (rgba.empty()) return;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

}  // namespace gles2
