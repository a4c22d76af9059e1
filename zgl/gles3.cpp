// Placeholder gles3 backend: every call says it is not there yet.
#include <cstdio>
#include <cstdlib>

#include "zgl/gles3.h"

namespace zgl::gles3 {

namespace {
[[noreturn]] void missing(const char* name) {
    std::fprintf(stderr, "gles3: %s is not there yet\n", name);
    std::abort();
}
} // namespace

void contextCreated() {}
void contextDestroyed() {}
void flushBatch() {}
bool project(double, double, double, const double*, const double*, const int*, double*, double*,
             double*) {
    missing("project");
}
void begin(Enum) { missing("begin"); }
void end() { missing("end"); }
void vertex2f(float, float) { missing("vertex2f"); }
void vertex3f(float, float, float) { missing("vertex3f"); }
void vertex3fv(const float*) { missing("vertex3fv"); }
void vertex3dv(const double*) { missing("vertex3dv"); }
void color3f(float, float, float) { missing("color3f"); }
void color4f(float, float, float, float) { missing("color4f"); }
void color4fv(const float*) { missing("color4fv"); }
void color3dv(const double*) { missing("color3dv"); }
void normal3f(float, float, float) { missing("normal3f"); }
void normal3fv(const float*) { missing("normal3fv"); }
void texCoord2f(float, float) { missing("texCoord2f"); }
void texCoord4f(float, float, float, float) { missing("texCoord4f"); }
void texCoord4fv(const float*) { missing("texCoord4fv"); }
void rectf(float, float, float, float) { missing("rectf"); }
void matrixMode(Enum) { missing("matrixMode"); }
void pushMatrix() { missing("pushMatrix"); }
void popMatrix() { missing("popMatrix"); }
void loadIdentity() { missing("loadIdentity"); }
void loadMatrixf(const float*) { missing("loadMatrixf"); }
void multMatrixf(const float*) { missing("multMatrixf"); }
void translatef(float, float, float) { missing("translatef"); }
void rotatef(float, float, float, float) { missing("rotatef"); }
void scalef(float, float, float) { missing("scalef"); }
void ortho(double, double, double, double, double, double) { missing("ortho"); }
void perspective(double, double, double, double) { missing("perspective"); }
void enable(Enum) { missing("enable"); }
void disable(Enum) { missing("disable"); }
bool isEnabled(Enum) { missing("isEnabled"); return {}; }
void blendFunc(Enum, Enum) { missing("blendFunc"); }
void depthFunc(Enum) { missing("depthFunc"); }
void alphaFunc(Enum, float) { missing("alphaFunc"); }
void polygonMode(Enum, Enum) { missing("polygonMode"); }
void colorMask(Boolean, Boolean, Boolean, Boolean) { missing("colorMask"); }
void lineWidth(float) { missing("lineWidth"); }
void viewport(int, int, int, int) { missing("viewport"); }
void scissor(int, int, int, int) { missing("scissor"); }
void clearColor(float, float, float, float) { missing("clearColor"); }
void clearDepth(double) { missing("clearDepth"); }
void clear(unsigned) { missing("clear"); }
void texEnvi(Enum, Enum, int) { missing("texEnvi"); }
void getTexEnviv(Enum, Enum, int*) { missing("getTexEnviv"); }
void pixelStorei(Enum, int) { missing("pixelStorei"); }
void finish() { missing("finish"); }
void flush() { missing("flush"); }
Enum getError() { missing("getError"); return {}; }
const char* getString(Enum) { missing("getString"); return {}; }
void getIntegerv(Enum, int*) { missing("getIntegerv"); }
void getFloatv(Enum, float*) { missing("getFloatv"); }
void getDoublev(Enum, double*) { missing("getDoublev"); }
void getBooleanv(Enum, Boolean*) { missing("getBooleanv"); }
void getPointerv(Enum, void**) { missing("getPointerv"); }
void genTextures(int, unsigned*) { missing("genTextures"); }
void deleteTextures(int, const unsigned*) { missing("deleteTextures"); }
void bindTexture(Enum, unsigned) { missing("bindTexture"); }
bool isTexture(unsigned) { missing("isTexture"); return {}; }
void texImage2D(Enum, int, int, int, int, int, Enum, Enum, const void*) { missing("texImage2D"); }
void texSubImage2D(Enum, int, int, int, int, int, Enum, Enum, const void*) { missing("texSubImage2D"); }
void texParameteri(Enum, Enum, int) { missing("texParameteri"); }
void getTexParameteriv(Enum, Enum, int*) { missing("getTexParameteriv"); }
void getTexLevelParameteriv(Enum, int, Enum, int*) { missing("getTexLevelParameteriv"); }
void getTexImage(Enum, int, Enum, Enum, void*) { missing("getTexImage"); }
void copyTexSubImage2D(Enum, int, int, int, int, int, int, int) { missing("copyTexSubImage2D"); }
int build2DMipmaps(Enum, int, int, int, Enum, Enum, const void*) { missing("build2DMipmaps"); return {}; }
void readPixels(int, int, int, int, Enum, Enum, void*) { missing("readPixels"); }
unsigned createMeshes(int) { missing("createMeshes"); return {}; }
void beginMesh(unsigned) { missing("beginMesh"); }
void endMesh() { missing("endMesh"); }
void drawMesh(unsigned) { missing("drawMesh"); }
void deleteMeshes(unsigned, int) { missing("deleteMeshes"); }
bool isMesh(unsigned) { missing("isMesh"); return {}; }
void enableClientState(Enum) { missing("enableClientState"); }
void disableClientState(Enum) { missing("disableClientState"); }
void vertexPointer(int, Enum, int, const void*) { missing("vertexPointer"); }
void colorPointer(int, Enum, int, const void*) { missing("colorPointer"); }
void texCoordPointer(int, Enum, int, const void*) { missing("texCoordPointer"); }
void normalPointer(Enum, int, const void*) { missing("normalPointer"); }
void drawArrays(Enum, int, int) { missing("drawArrays"); }
void genBuffers(int, unsigned*) { missing("genBuffers"); }
void deleteBuffers(int, const unsigned*) { missing("deleteBuffers"); }
void bindBuffer(Enum, unsigned) { missing("bindBuffer"); }
void bufferData(Enum, long, const void*, Enum) { missing("bufferData"); }
void genFramebuffers(int, unsigned*) { missing("genFramebuffers"); }
void deleteFramebuffers(int, const unsigned*) { missing("deleteFramebuffers"); }
void bindFramebuffer(Enum, unsigned) { missing("bindFramebuffer"); }
Enum checkFramebufferStatus(Enum) { missing("checkFramebufferStatus"); return {}; }
void framebufferRenderbuffer(Enum, Enum, Enum, unsigned) { missing("framebufferRenderbuffer"); }
void blitFramebuffer(int, int, int, int, int, int, int, int, unsigned, Enum) { missing("blitFramebuffer"); }
void genRenderbuffers(int, unsigned*) { missing("genRenderbuffers"); }
void deleteRenderbuffers(int, const unsigned*) { missing("deleteRenderbuffers"); }
void bindRenderbuffer(Enum, unsigned) { missing("bindRenderbuffer"); }
void renderbufferStorage(Enum, Enum, int, int) { missing("renderbufferStorage"); }

} // namespace zgl::gles3
