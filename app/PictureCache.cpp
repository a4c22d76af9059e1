#include "app/PictureCache.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

void addInts(std::vector<uint32_t>& key, GLenum what, int n) {
    GLint v[16] = {};
    glGetIntegerv(what, v);
    for (int i = 0; i < n; i++)
        key.push_back((uint32_t)v[i]);
}

void addFloats(std::vector<uint32_t>& key, GLenum what, int n) {
    GLfloat v[16] = {};
    glGetFloatv(what, v);
    for (int i = 0; i < n; i++) {
        uint32_t bits;
        std::memcpy(&bits, &v[i], sizeof bits);
        key.push_back(bits);
    }
}

int intState(GLenum what) {
    GLint v = 0;
    glGetIntegerv(what, &v);
    return v;
}

// The most bits of a colour channel of the window's buffer.
int channelBits() {
    return std::max(std::max(intState(GL_RED_BITS), intState(GL_GREEN_BITS)),
                    std::max(intState(GL_BLUE_BITS), intState(GL_ALPHA_BITS)));
}

// Copies the w x h pixels at the origin from one framebuffer to the other,
// pixel for pixel; the window's own framebuffer is 0.
void blit(GLuint from, GLuint to, int w, int h) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace

PictureCache::~PictureCache() {
    release();
}

bool PictureCache::usable() {
    const char* version = (const char*)glGetString(GL_VERSION);
    if (!version || std::atoi(version) < 3) return false; // blits are OpenGL 3.0
    return intState(GL_DEPTH_BITS) == 0 && intState(GL_SAMPLE_BUFFERS) == 0 && channelBits() <= 16;
}

// Everything in the GL state that the painter's phases before the drips take
// as they find it. The current colour is not among them: every drawing sets
// it first.
void PictureCache::beginFrame() {
    start.clear();
    startUsable = intState(GL_RENDER_MODE) == GL_RENDER &&
                  intState(GL_DRAW_FRAMEBUFFER_BINDING) == 0 &&
                  intState(GL_READ_FRAMEBUFFER_BINDING) == 0 && !glIsEnabled(GL_SCISSOR_TEST);
    if (!startUsable) return;
    addFloats(start, GL_COLOR_CLEAR_VALUE, 4); // what this frame was cleared to
    addInts(start, GL_VIEWPORT, 4);
    addFloats(start, GL_MODELVIEW_MATRIX, 16);
    addFloats(start, GL_PROJECTION_MATRIX, 16);
    addInts(start, GL_MATRIX_MODE, 1);
    addFloats(start, GL_CURRENT_NORMAL, 3); // the first band's first vertex takes it
    addFloats(start, GL_CURRENT_TEXTURE_COORDS, 4);
    addInts(start, GL_TEXTURE_BINDING_2D, 1);
    const GLenum caps[] = {GL_BLEND,
                           GL_TEXTURE_2D,
                           GL_DEPTH_TEST,
                           GL_LIGHTING,
                           GL_LIGHT0,
                           GL_COLOR_MATERIAL,
                           GL_CULL_FACE,
                           GL_ALPHA_TEST,
                           GL_NORMALIZE,
                           GL_FOG,
                           GL_POLYGON_SMOOTH,
                           GL_LINE_SMOOTH,
                           GL_DITHER,
                           GL_COLOR_LOGIC_OP,
                           GL_RASTERIZER_DISCARD,
                           GL_POLYGON_OFFSET_FILL,
                           GL_STENCIL_TEST,
                           GL_CLIP_PLANE0};
    for (GLenum cap : caps)
        start.push_back(glIsEnabled(cap));
    const GLenum values[] = {
        GL_BLEND_SRC_RGB,   GL_BLEND_DST_RGB,       GL_BLEND_SRC_ALPHA,
        GL_BLEND_DST_ALPHA, GL_BLEND_EQUATION_RGB,  GL_BLEND_EQUATION_ALPHA,
        GL_DEPTH_FUNC,      GL_DEPTH_WRITEMASK,     GL_SHADE_MODEL,
        GL_FRONT_FACE,      GL_COLOR_MATERIAL_FACE, GL_COLOR_MATERIAL_PARAMETER};
    for (GLenum v : values)
        addInts(start, v, 1);
    addInts(start, GL_POLYGON_MODE, 2);
    addInts(start, GL_COLOR_WRITEMASK, 4);
    addFloats(start, GL_BLEND_COLOR, 4);
    GLint envMode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    start.push_back((uint32_t)envMode);
}

bool PictureCache::restore(const std::vector<uint32_t>& inputs, int w, int h) {
    if (!startUsable || kept.empty() || w != width || h != height) return false;
    if (kept.size() != start.size() + inputs.size() ||
        !std::equal(start.begin(), start.end(), kept.begin()) ||
        !std::equal(inputs.begin(), inputs.end(), kept.begin() + (long)start.size()))
        return false;
    blit(framebuffer, 0, w, h);
    glColor4fv(colour);
    glNormal3fv(normal);
    glTexCoord4fv(texCoord);
    glBindTexture(GL_TEXTURE_2D, (GLuint)texture);
    return true;
}

void PictureCache::keep(const std::vector<uint32_t>& inputs, int w, int h) {
    kept.clear();
    if (!startUsable || !allocate(w, h)) return;
    blit(0, framebuffer, w, h);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, texCoord);
    texture = intState(GL_TEXTURE_BINDING_2D);
    kept = start;
    kept.insert(kept.end(), inputs.begin(), inputs.end());
}

bool PictureCache::allocate(int w, int h) {
    if (framebuffer && w == width && h == height) return true;
    release();
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // Channels at least as deep as the window's, so the copy is exact.
    GLenum format = channelBits() <= 8 ? GL_RGBA8 : GL_RGBA16;
    glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    width = w;
    height = h;
    if (!complete) release();
    return complete;
}

void PictureCache::release() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (renderbuffer) glDeleteRenderbuffers(1, &renderbuffer);
    framebuffer = renderbuffer = 0;
    width = height = 0;
    kept.clear();
}
