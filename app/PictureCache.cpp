/*
 * Saves the window's colour pixels in an offscreen framebuffer and blits them back when a frame
 * would come out the same. beginFrame records the GL state as a row of 32-bit words; restore
 * compares that row and the caller's inputs with the kept key, and after a miss keep can store the
 * newly drawn picture. Both rely on beginFrame having run earlier in the same frame, before
 * drawing changes the state.
 */
#include "app/PictureCache.h"

#include "zgl/zgl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// GL writes as many values as the state has, whatever n says, so v has room for a whole 4x4
// matrix; n may be at most 16.
void addInts(std::vector<uint32_t>& key, zgl::Enum what, int n) {
    int v[16] = {};
    zgl::getIntegerv(what, v);
    for (int i = 0; i < n; i++)
        key.push_back((uint32_t)v[i]);
}

void addFloats(std::vector<uint32_t>& key, zgl::Enum what, int n) {
    float v[16] = {};
    zgl::getFloatv(what, v);
    for (int i = 0; i < n; i++) {
        uint32_t bits;
        // The bits are kept, not the value, so the later comparison is exact: 0.0 and -0.0 count
        // as different.
        std::memcpy(&bits, &v[i], sizeof bits);
        key.push_back(bits);
    }
}

int intState(zgl::Enum what) {
    int v = 0;
    zgl::getIntegerv(what, &v);
    return v;
}

// The most bits of a colour channel of the window's buffer.
int channelBits() {
    return std::max(std::max(intState(zgl::RED_BITS), intState(zgl::GREEN_BITS)),
                    std::max(intState(zgl::BLUE_BITS), intState(zgl::ALPHA_BITS)));
}

// Copies the w x h pixels at the origin from one framebuffer to the other,
// pixel for pixel; the window's own framebuffer is 0.
void blit(unsigned from, unsigned to, int w, int h) {
    zgl::bindFramebuffer(zgl::READ_FRAMEBUFFER, from);
    zgl::bindFramebuffer(zgl::DRAW_FRAMEBUFFER, to);
    zgl::blitFramebuffer(0, 0, w, h, 0, 0, w, h, zgl::COLOR_BUFFER_BIT, zgl::NEAREST);
    // Binding FRAMEBUFFER resets the read and the draw target together; beginFrame refuses a frame
    // that finds either of them not 0.
    zgl::bindFramebuffer(zgl::FRAMEBUFFER, 0);
}

} // namespace

PictureCache::~PictureCache() {
    release();
}

// The major version of the context's GL: "4.5 (Compatibility Profile) ..." is
// 4, "OpenGL ES 3.2 ..." is 3; 0 when there is none.
static int majorVersion() {
    const char* version = zgl::getString(zgl::VERSION);
    if (!version) return 0;
    const char es[] = "OpenGL ES ";
    if (std::strncmp(version, es, sizeof es - 1) == 0) version += sizeof es - 1;
    return std::atoi(version);
}

bool PictureCache::usable() {
    if (majorVersion() < 3) return false; // blits are OpenGL 3.0 and OpenGL ES 3.0
    // 16 bits a channel is the deepest format allocate asks for; a deeper window would lose
    // precision in the copy.
    return intState(zgl::DEPTH_BITS) == 0 && intState(zgl::SAMPLE_BUFFERS) == 0 && channelBits() <= 16;
}

// Everything in the GL state that the painter's phases before the drips take
// as they find it. The current colour is not among them: every drawing sets
// it first.
void PictureCache::beginFrame() {
    start.clear();
    // The frame must be rendered to the window itself, since the copies go to and from framebuffer
    // 0, and an enabled scissor test would clip the blit.
    startUsable = intState(zgl::RENDER_MODE) == zgl::RENDER &&
                  intState(zgl::DRAW_FRAMEBUFFER_BINDING) == 0 &&
                  intState(zgl::READ_FRAMEBUFFER_BINDING) == 0 && !zgl::isEnabled(zgl::SCISSOR_TEST);
    if (!startUsable) return;
    addFloats(start, zgl::COLOR_CLEAR_VALUE, 4); // what this frame was cleared to
    addInts(start, zgl::VIEWPORT, 4);
    addFloats(start, zgl::MODELVIEW_MATRIX, 16);
    addFloats(start, zgl::PROJECTION_MATRIX, 16);
    addInts(start, zgl::MATRIX_MODE, 1);
    addFloats(start, zgl::CURRENT_NORMAL, 3); // the first band's first vertex takes it
    addFloats(start, zgl::CURRENT_TEXTURE_COORDS, 4);
    addInts(start, zgl::TEXTURE_BINDING_2D, 1);
    const zgl::Enum caps[] = {zgl::BLEND,
                           zgl::TEXTURE_2D,
                           zgl::DEPTH_TEST,
                           zgl::LIGHTING,
                           zgl::LIGHT0,
                           zgl::COLOR_MATERIAL,
                           zgl::CULL_FACE,
                           zgl::ALPHA_TEST,
                           zgl::NORMALIZE,
                           zgl::FOG,
                           zgl::POLYGON_SMOOTH,
                           zgl::LINE_SMOOTH,
                           zgl::DITHER,
                           zgl::COLOR_LOGIC_OP,
                           zgl::RASTERIZER_DISCARD,
                           zgl::POLYGON_OFFSET_FILL,
                           zgl::STENCIL_TEST,
                           zgl::CLIP_PLANE0};
    // Each state adds a fixed number of words in a fixed order, so two rows can be compared
    // position by position.
    for (zgl::Enum cap : caps)
        start.push_back(zgl::isEnabled(cap));
    const zgl::Enum values[] = {
        zgl::BLEND_SRC_RGB,   zgl::BLEND_DST_RGB,       zgl::BLEND_SRC_ALPHA,
        zgl::BLEND_DST_ALPHA, zgl::BLEND_EQUATION_RGB,  zgl::BLEND_EQUATION_ALPHA,
        zgl::DEPTH_FUNC,      zgl::DEPTH_WRITEMASK,     zgl::SHADE_MODEL,
        zgl::FRONT_FACE,      zgl::COLOR_MATERIAL_FACE, zgl::COLOR_MATERIAL_PARAMETER};
    for (zgl::Enum v : values)
        addInts(start, v, 1);
    addInts(start, zgl::POLYGON_MODE, 2);
    addInts(start, zgl::COLOR_WRITEMASK, 4);
    addFloats(start, zgl::BLEND_COLOR, 4);
    int envMode = 0;
    zgl::getTexEnviv(zgl::TEXTURE_ENV, zgl::TEXTURE_ENV_MODE, &envMode);
    start.push_back((uint32_t)envMode);
}

bool PictureCache::restore(const std::vector<uint32_t>& inputs, int w, int h) {
    if (!startUsable || kept.empty() || w != width || h != height) return false;
    // Sizes are compared first because std::equal reads as far as its first range goes. start
    // holds 90 words here, so 10 inputs make a key of 100, with the inputs from index 90.
    if (kept.size() != start.size() + inputs.size() ||
        !std::equal(start.begin(), start.end(), kept.begin()) ||
        !std::equal(inputs.begin(), inputs.end(), kept.begin() + (long)start.size()))
        return false;
    blit(framebuffer, 0, w, h);
    // The skipped drawing would have left these values behind, so whatever draws next must find
    // them as after a drawn frame.
    zgl::color4fv(colour);
    zgl::normal3fv(normal);
    zgl::texCoord4fv(texCoord);
    zgl::bindTexture(zgl::TEXTURE_2D, (unsigned)texture);
    return true;
}

void PictureCache::keep(const std::vector<uint32_t>& inputs, int w, int h) {
    // Emptied before anything can fail, so a frame that cannot be kept leaves no older picture to
    // restore.
    kept.clear();
    if (!startUsable || !allocate(w, h)) return;
    blit(0, framebuffer, w, h);
    zgl::getFloatv(zgl::CURRENT_COLOR, colour);
    zgl::getFloatv(zgl::CURRENT_NORMAL, normal);
    zgl::getFloatv(zgl::CURRENT_TEXTURE_COORDS, texCoord);
    texture = intState(zgl::TEXTURE_BINDING_2D);
    kept = start;
    kept.insert(kept.end(), inputs.begin(), inputs.end());
}

bool PictureCache::allocate(int w, int h) {
    if (framebuffer && w == width && h == height) return true;
    release();
    zgl::genRenderbuffers(1, &renderbuffer);
    zgl::bindRenderbuffer(zgl::RENDERBUFFER, renderbuffer);
    // Channels at least as deep as the window's, so the copy is exact.
    zgl::Enum format = channelBits() <= 8 ? zgl::RGBA8 : zgl::RGBA16;
    zgl::renderbufferStorage(zgl::RENDERBUFFER, format, w, h);
    zgl::bindRenderbuffer(zgl::RENDERBUFFER, 0);
    zgl::genFramebuffers(1, &framebuffer);
    zgl::bindFramebuffer(zgl::FRAMEBUFFER, framebuffer);
    zgl::framebufferRenderbuffer(zgl::FRAMEBUFFER, zgl::COLOR_ATTACHMENT0, zgl::RENDERBUFFER, renderbuffer);
    bool complete = zgl::checkFramebufferStatus(zgl::FRAMEBUFFER) == zgl::FRAMEBUFFER_COMPLETE;
    zgl::bindFramebuffer(zgl::FRAMEBUFFER, 0);
    width = w;
    height = h;
    // This sets the names and the size back to 0, so the next keep tries again from nothing.
    if (!complete) release();
    return complete;
}

void PictureCache::release() {
    // Names still 0 are skipped, so a cache that holds no picture makes no GL call when destroyed;
    // otherwise the GL context must still be current.
    if (framebuffer) zgl::deleteFramebuffers(1, &framebuffer);
    if (renderbuffer) zgl::deleteRenderbuffers(1, &renderbuffer);
    framebuffer = renderbuffer = 0;
    width = height = 0;
    kept.clear();
}
