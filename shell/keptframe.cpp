#include "shell/keptframe.h"

#include <GL/gl.h>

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
// replacing what is there; every state it changes is put back.
void drawCopy(int w, int h) {
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT |
                 GL_POLYGON_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_FOG);
    glEnable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(0, 0, w, h);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, w, 0, h, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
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
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glPopAttrib(); // the matrix mode too (GL_TRANSFORM_BIT)
}

} // namespace

void keepFramePicture(int w, int h, bool byCopy) {
    keptW = w;
    keptH = h;
    copied = false;
    if (!byCopy || w <= 0 || h <= 0) return;
    glPushAttrib(GL_TEXTURE_BIT);
    prepareTexture(w, h);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
    glPopAttrib();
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
