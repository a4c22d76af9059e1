#include "shell/keptframe.h"

#include <GL/gl.h>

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
GLuint texture = 0;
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
    if (!texture) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const int tw = powerOfTwoAtLeast(w), th = powerOfTwoAtLeast(h);
    if (tw == textureW && th == textureH) return;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, tw, th, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    textureW = tw;
    textureH = th;
}

// Draws the copy over the whole w x h buffer, each texel onto its pixel,
// replacing what is there; every state it changes is put back by its guard.
void drawCopy(int w, int h) {
    ZScopedCapability blend(GL_BLEND, false), depth(GL_DEPTH_TEST, false),
        lighting(GL_LIGHTING, false), alphaTest(GL_ALPHA_TEST, false),
        scissor(GL_SCISSOR_TEST, false), culling(GL_CULL_FACE, false), fog(GL_FOG, false),
        texturing(GL_TEXTURE_2D, true);
    ZScopedPolygonMode fill(GL_FILL);
    ZScopedColorMask allChannels(true, true, true, true);
    ZScopedViewport viewport(0, 0, w, h);
    ZScopedTextureBinding binding;
    ZScopedTextureEnv replace(GL_REPLACE);
    ZScopedCurrentAttributes current; // the texture coordinates set below
    ZScopedMatrix textureMatrix(GL_TEXTURE), projection(GL_PROJECTION), modelview(GL_MODELVIEW);
    glBindTexture(GL_TEXTURE_2D, texture);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, w, 0, h, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float s = (float)w / (float)textureW, t = (float)h / (float)textureH;
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(s, 0);
    glVertex2f((float)w, 0);
    glTexCoord2f(s, t);
    glVertex2f((float)w, (float)h);
    glTexCoord2f(0, t);
    glVertex2f(0, (float)h);
    glEnd();
}

} // namespace

void keepFramePicture(int w, int h, bool byCopy) {
    keptW = w;
    keptH = h;
    copied = false;
    if (!byCopy || w <= 0 || h <= 0) return;
    ZScopedTextureBinding binding;
    prepareTexture(w, h);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
    copied = true;
}

bool restoreFramePicture(int w, int h) {
    if (keptW != w || keptH != h || w <= 0 || h <= 0) return false;
    if (copied) drawCopy(w, h);
    return true;
}

void forgetFramePicture() {
    if (texture) glDeleteTextures(1, &texture);
    texture = 0;
    textureW = textureH = 0;
    keptW = keptH = 0;
    copied = false;
}

} // namespace zktoolkit
