// The gles3 backend's side of every drawing-core call (zgl/zgl.h says what
// each does); only zgl.cpp calls these, when gles3 is the backend in use.
#pragma once

#include <vector>

#include "zgl/capture.h"
#include "zgl/zgl.h"

namespace zgl::gles3 {

void contextCreated();
void contextDestroyed();
void flushBatch();
// The ES draw calls made so far (how well draws are batched).
unsigned long drawsIssued();
// zgl::drawShapeTriangles and zgl::drawTexturedQuads: into the batch.
void shapeTriangles(const float* xyz, int vertices, const float* rgba);
void texturedQuads(unsigned texture, const float* xy, const float* st, int corners,
                   const float* rgba);
bool project(double x, double y, double z, const double model[16], const double projection[16],
             const int viewport[4], double* wx, double* wy, double* wz);

// Capture
void beginCapture(CaptureLayout layout, size_t maxValues);
bool endCapture(std::vector<float>* stream);

// Immediate-mode drawing
void begin(Enum mode);
void end();
void vertex2f(float x, float y);
void vertex3f(float x, float y, float z);
void vertex3fv(const float* v);
void vertex3dv(const double* v);
void color3f(float r, float g, float b);
void color4f(float r, float g, float b, float a);
void color4fv(const float* rgba);
void color3dv(const double* rgb);
void normal3f(float x, float y, float z);
void normal3fv(const float* n);
void texCoord2f(float s, float t);
void texCoord4f(float s, float t, float r, float q);
void texCoord4fv(const float* v);
void rectf(float x1, float y1, float x2, float y2);

// Matrix stacks
void matrixMode(Enum mode);
void pushMatrix();
void popMatrix();
void loadIdentity();
void loadMatrixf(const float* m);
void multMatrixf(const float* m);
void translatef(float x, float y, float z);
void rotatef(float degrees, float x, float y, float z);
void scalef(float x, float y, float z);
void ortho(double left, double right, double bottom, double top, double near, double far);
void perspective(double fovyDegrees, double aspect, double near, double far);

// State
void enable(Enum cap);
void disable(Enum cap);
bool isEnabled(Enum cap);
void blendFunc(Enum src, Enum dst);
void depthFunc(Enum func);
void alphaFunc(Enum func, float ref);
void polygonMode(Enum face, Enum mode);
void colorMask(Boolean r, Boolean g, Boolean b, Boolean a);
void lineWidth(float width);
void viewport(int x, int y, int width, int height);
void scissor(int x, int y, int width, int height);
void clearColor(float r, float g, float b, float a);
void clearDepth(double depth);
void clear(unsigned mask);
void texEnvi(Enum target, Enum pname, int value);
void getTexEnviv(Enum target, Enum pname, int* value);
void pixelStorei(Enum pname, int value);
void finish();
void flush();
Enum getError();
const char* getString(Enum name);

// Reading state back
void getIntegerv(Enum pname, int* out);
void getFloatv(Enum pname, float* out);
void getDoublev(Enum pname, double* out);
void getBooleanv(Enum pname, Boolean* out);
void getPointerv(Enum pname, void** out);

// Textures
void genTextures(int n, unsigned* names);
void deleteTextures(int n, const unsigned* names);
void bindTexture(Enum target, unsigned name);
bool isTexture(unsigned name);
void texImage2D(Enum target, int level, int internalFormat, int width, int height, int border, Enum format, Enum type, const void* pixels);
void texSubImage2D(Enum target, int level, int x, int y, int width, int height, Enum format, Enum type, const void* pixels);
void texParameteri(Enum target, Enum pname, int value);
void getTexParameteriv(Enum target, Enum pname, int* value);
void getTexLevelParameteriv(Enum target, int level, Enum pname, int* value);
void getTexImage(Enum target, int level, Enum format, Enum type, void* pixels);
void copyTexSubImage2D(Enum target, int level, int xoffset, int yoffset, int x, int y, int width, int height);
int build2DMipmaps(Enum target, int internalFormat, int width, int height, Enum format, Enum type, const void* pixels);

// Reading the frame
void readPixels(int x, int y, int width, int height, Enum format, Enum type, void* pixels);

// Recorded meshes, built once and drawn many times
unsigned createMeshes(int n);
void beginMesh(unsigned mesh);
void endMesh();
void drawMesh(unsigned mesh);
void deleteMeshes(unsigned first, int n);
bool isMesh(unsigned mesh);

// Vertex arrays and buffers
void enableClientState(Enum array);
void disableClientState(Enum array);
void vertexPointer(int size, Enum type, int stride, const void* data);
void colorPointer(int size, Enum type, int stride, const void* data);
void texCoordPointer(int size, Enum type, int stride, const void* data);
void normalPointer(Enum type, int stride, const void* data);
void drawArrays(Enum mode, int first, int count);
void genBuffers(int n, unsigned* names);
void deleteBuffers(int n, const unsigned* names);
void bindBuffer(Enum target, unsigned name);
void bufferData(Enum target, long size, const void* data, Enum usage);

// Framebuffers and renderbuffers
void genFramebuffers(int n, unsigned* names);
void deleteFramebuffers(int n, const unsigned* names);
void bindFramebuffer(Enum target, unsigned name);
Enum checkFramebufferStatus(Enum target);
void framebufferRenderbuffer(Enum target, Enum attachment, Enum renderbufferTarget, unsigned renderbuffer);
void blitFramebuffer(int x0, int y0, int x1, int y1, int dx0, int dy0, int dx1, int dy1, unsigned mask, Enum filter);
void genRenderbuffers(int n, unsigned* names);
void deleteRenderbuffers(int n, const unsigned* names);
void bindRenderbuffer(Enum target, unsigned name);
void renderbufferStorage(Enum target, Enum format, int width, int height);
void renderbufferStorageMultisample(Enum target, int samples, Enum format, int width, int height);

// Shader programs of a sketch (zgl/program.h); these three are gles3's alone.
// Binds the vertex inputs zk_position, zk_color and zk_texCoord of program to
// the batch's attribute locations: call before linking it.
void bindProgramAttributes(unsigned program);
// Draws from now on with program (0: the backend's own), after sending the
// batch collected so far; sets the program's zk_projection and zk_texture
// uniforms, where it declares them, whenever it draws.
void useProgram(unsigned program);
// The program useProgram chose last (0: the backend's own).
unsigned currentProgram();

} // namespace zgl::gles3
