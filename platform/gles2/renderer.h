#pragma once
// Draws an engine::DrawList with OpenGL ES 2 / WebGL 1: one shader, one dynamic vertex buffer, one
// static quad index buffer, a draw call per texture change (clips travel with the vertices, so
// they break no batch). The pictures up to half a page's side and the glyphs share atlas pages
// (so a frame changes texture only where a backdrop is drawn); the others are textures of their
// own. Each picture is uploaded the first time its id is seen, and then lets its CPU copy go when it
// can be made again (engine::Texture::remake): a new context makes it again on first sight. The
// state all frames share is set once (again after another renderer used the context), and a frame
// sends only what changes: on the web every call is a crossing into the browser. Every GL call
// expects the context current on the calling thread.
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"
#include "platform/gles2/font.h"
#include "platform/gles2/geometry.h"
#include "platform/gles2/gl.h"

namespace gles2 {

// An offscreen colour target (framebuffer object with an RGBA texture), for drawing below the
// window's resolution and stretching the result.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();  // needs the context that made it; call release() before it goes away
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the target at width x height; false if the driver refuses it.
    bool resize(int width, int height);
    void release();
    bool valid() const { return framebuffer_ != 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    GLuint framebuffer() const { return framebuffer_; }
    GLuint texture() const { return texture_; }

private:
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    int width_ = 0, height_ = 0;
};

class Renderer {
public:
    struct Stats {
        int drawCalls = 0;
        int quads = 0;
        int textureUploads = 0;  // this frame
    };

    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shader and makes the buffers. The font may be empty (text is then skipped) and
    // can be given later with setFont.
    bool init(std::span<const std::uint8_t> font = {});
    bool setFont(std::span<const std::uint8_t> font);
    bool ready() const { return program_ != 0; }
    bool hasFont() const { return font_.loaded(); }
    // Frees every GL object (the context must still be current).
    void shutdown();

    // Draws into the window's framebuffer, list.targetWidth x list.targetHeight.
    void render(const engine::DrawList& list);
    // Draws into target, at the target's size; the window's framebuffer is bound again after.
    void render(const engine::DrawList& list, const RenderTarget& target);
    // Stretches target over the window's framebuffer (width x height), linearly filtered.
    void blit(const RenderTarget& target, int width, int height);
    // Reads the bound framebuffer's width x height pixels, RGBA, bottom row first.
    void readPixels(int width, int height, std::vector<std::uint8_t>& rgba) const;

    const Stats& lastFrame() const { return stats_; }
    // What the pictures, the atlas pages and the glyphs take on the GPU (without mipmaps or the
    // window's own buffers).
    std::size_t textureBytes() const;
    // Draws every picture from a texture of its own (for comparing against the atlas); call before
    // the first frame.
    void setAtlasEnabled(bool enabled);
    const Font& font() const { return font_; }

private:
    void draw(const engine::DrawList& list, GLuint framebuffer, int width, int height);
    void submit();
    struct Uploaded {
        GLuint name;
        std::uint32_t revision;
        std::size_t bytes;  // on the GPU
        bool opaque;        // every texel at full alpha
    };
    GLuint textureFor(const engine::Texture* texture);
    const Uploaded& uploaded(const engine::Texture* texture);  // a texture of its own, uploaded if need be
    void preload(std::span<const engine::Texture* const> pictures);
    Uploaded upload(const engine::Texture& texture);
    bool firstQuadCoversTarget(int width, int height);
    void uploadFontAtlas();
    void resetAtlas();
    void uploadPlacements();
    void fitPages();
    void bindVertexLayout(std::size_t firstVertex);
    void setFixedState();
    void setBlending(bool on);
    void setTargetSize(int width, int height);
    void bindFramebuffer(GLuint framebuffer);
    void uploadVertices(const Vertex* vertices, std::size_t count);

    static constexpr std::size_t kNoLayout = ~std::size_t(0);
    static constexpr GLuint kNoFramebuffer = ~GLuint(0);

    GLuint program_ = 0;
    GLint scaleLocation_ = -1;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    // What the context holds now, so a frame makes only the calls that change something.
    std::size_t layoutBase_ = kNoLayout;  // the first vertex the attribute pointers start at
    bool blending_ = false;
    engine::Vec2 scale_;  // u_scale
    engine::Color clearColor_;
    GLuint framebuffer_ = kNoFramebuffer;  // the bound one
    int viewportWidth_ = 0, viewportHeight_ = 0;
    GLuint whiteTexture_ = 0;
    GLuint fontTexture_ = 0;
    GLint maxTextureSize_ = 0;
    Font font_;
    Geometry geometry_;
    TextureAtlas atlas_;
    bool atlasEnabled_ = true;
    std::vector<GLuint> pages_;                                     // GL textures of the atlas's pages (0: let go)
    std::vector<int> pageRows_;                                     // their heights
    std::vector<std::uint8_t> placementPixels_;                     // scratch of uploadPlacements
    std::unordered_map<std::uint32_t, Uploaded> textures_;          // by Texture::id
    std::unordered_map<const engine::Texture*, Uploaded> unnamed_;  // textures without an id
    std::vector<Vertex> blitVertices_;
    Stats stats_;
    std::uint64_t framesDrawn_ = 0;  // since init
};

}  // namespace gles2
