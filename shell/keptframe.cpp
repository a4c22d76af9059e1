#include "shell/keptframe.h"

#include "zgl/zgl.h"

#include "shell/multisample.h"

#include "draw/ZScopedCapability.h"
#include "draw/ZScopedColorMask.h"
#include "draw/ZScopedCurrentAttributes.h"
#include "draw/ZScopedMatrix.h"
#include "draw/ZScopedPolygonMode.h"
#include "draw/ZScopedTextureBinding.h"
#include "draw/ZScopedTextureEnv.h"
#include "draw/ZScopedViewport.h"

namespace zktoolkit {

namespace {

int keptW = 0, keptH = 0; // the kept picture's size; 0 when there is none
bool copied = false;      // the picture is in the texture
unsigned texture = 0;
int textureW = 0, textureH = 0; // the texture's power-of-two size

int powerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

// The texture that holds a w x h copy; sides of powers of two, as OpenGL
// 1.x needs, the picture at its lower-left corner.
void prepareTexture(int w, int h) {
    if (!texture) zgl::genTextures(1, &texture);
    zgl::bindTexture(zgl::TEXTURE_2D, texture);
    const int tw = powerOfTwoAtLeast(w), th = powerOfTwoAtLeast(h);
    if (tw == textureW && th == textureH) return;
    zgl::texImage2D(zgl::TEXTURE_2D, 0, zgl::RGB8, tw, th, 0, zgl::RGB, zgl::UNSIGNED_BYTE, nullptr);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MIN_FILTER, zgl::NEAREST);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MAG_FILTER, zgl::NEAREST);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_WRAP_S, zgl::CLAMP);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_WRAP_T, zgl::CLAMP);
    textureW = tw;
    textureH = th;
}

// Draws the copy over the whole w x h buffer, each texel onto its pixel,
// replacing what is there; every state it changes is put back by its guard.
void drawCopy(int w, int h) {
    ZScopedCapability blend(zgl::BLEND, false), depth(zgl::DEPTH_TEST, false),
        lighting(zgl::LIGHTING, false), alphaTest(zgl::ALPHA_TEST, false),
        scissor(zgl::SCISSOR_TEST, false), culling(zgl::CULL_FACE, false), fog(zgl::FOG, false),
        texturing(zgl::TEXTURE_2D, true);
    ZScopedPolygonMode fill(zgl::FILL);
    ZScopedColorMask allChannels(true, true, true, true);
    ZScopedViewport viewport(0, 0, w, h);
    ZScopedTextureBinding binding;
    ZScopedTextureEnv replace(zgl::REPLACE);
    ZScopedCurrentAttributes current; // the texture coordinates set below
    ZScopedMatrix textureMatrix(zgl::TEXTURE), projection(zgl::PROJECTION), modelview(zgl::MODELVIEW);
    zgl::bindTexture(zgl::TEXTURE_2D, texture);
    zgl::matrixMode(zgl::TEXTURE);
    zgl::loadIdentity();
    zgl::matrixMode(zgl::PROJECTION);
    zgl::loadIdentity();
    zgl::ortho(0, w, 0, h, -1, 1);
    zgl::matrixMode(zgl::MODELVIEW);
    zgl::loadIdentity();
    const float s = (float)w / (float)textureW, t = (float)h / (float)textureH;
    zgl::begin(zgl::QUADS);
    zgl::texCoord2f(0, 0);
    zgl::vertex2f(0, 0);
    zgl::texCoord2f(s, 0);
    zgl::vertex2f((float)w, 0);
    zgl::texCoord2f(s, t);
    zgl::vertex2f((float)w, (float)h);
    zgl::texCoord2f(0, t);
    zgl::vertex2f(0, (float)h);
    zgl::end();
}

} // namespace

void keepFramePicture(int w, int h, bool byCopy) {
    keptW = w;
    keptH = h;
    copied = false;
    if (!byCopy || w <= 0 || h <= 0) return;
    ZScopedTextureBinding binding;
    prepareTexture(w, h);
    ZResolvedWindowRead resolved; // a multisampled frame is copied resolved
    zgl::copyTexSubImage2D(zgl::TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
    copied = true;
}

bool restoreFramePicture(int w, int h) {
    if (keptW != w || keptH != h || w <= 0 || h <= 0) return false;
    if (copied) drawCopy(w, h);
    return true;
}

void forgetFramePicture() {
    if (texture) zgl::deleteTextures(1, &texture);
    texture = 0;
    textureW = textureH = 0;
    keptW = keptH = 0;
    copied = false;
}

} // namespace zktoolkit
