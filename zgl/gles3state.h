// What the gles3 backend's files share: the streamed vertex, the current
// attributes, the matrices, the fragment state the batch draws with, and
// each file's entry points for the others. Internal to zgl/.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>

#include "zgl/gles3.h"

namespace zgl::gles3 {

constexpr Enum STACK_OVERFLOW = 0x0503;
constexpr Enum STACK_UNDERFLOW = 0x0504;

// One vertex as the shaders get it: eye-space position, lit colour and the
// texture coordinate after the texture matrix.
struct Vertex {
    float pos[4];
    float color[4];
    float tex[2];
};

// The three kinds of batch: each primitive type becomes one of them.
enum class Prim : uint8_t { triangles, lines, points };

// The current attributes (what colour4f, normal3f, texCoord4f set).
struct Attributes {
    float color[4] = {1, 1, 1, 1};
    float normal[3] = {0, 0, 1};
    float tex[4] = {0, 0, 0, 1};
};
Attributes& current();

// gles3.cpp: errors, the capabilities kept on the CPU and the fragment
// state of the next draw.
void raise(Enum error);
struct Caps {
    bool lighting = false, light0 = false, colorMaterial = false, normalize = false;
    bool texture2D = false, alphaTest = false, polygonLine = false;
};
const Caps& caps();
struct FragmentState {
    bool textured;
    int envMode;    // TEXTURE_ENV_MODE
    int baseFormat; // the bound texture's ALPHA, LUMINANCE, ..., RGBA
    Enum alphaFunc; // ALWAYS while the alpha test is off
    float alphaRef;
    int border;     // GL's CLAMP under linear filtering: 1 s, 2 t (the border is clear)
    int filter;     // with a border: the filters, as the fragment shader's zk_filter
    int lastLevel;  // with a border: the smallest level mipmaps read
    bool unlit;     // LIGHTING off: a primitive of one colour gets it exactly
};
FragmentState fragmentState();

// gles3matrix.cpp
const float* modelview();
const float* projectionMatrix();
const float* textureMatrix();
bool textureMatrixIdentity();
const float* normalMatrix(); // inverse transpose of modelview's 3x3, column-major
void resetMatrices();
bool matrixQuery(Enum pname, double* out); // the matrices, MATRIX_MODE, depths
void multiply(const float* a, const float* b, float* out); // out = a * b

// gles3batch.cpp: turning a vertex into what the batch streams, and the batch.
Vertex processVertex(const float pos[4], const float color[4], const float normal[3],
                     const float tex[4]);
void batchPrimitive(Prim prim, const Vertex* v); // 3, 2 or 1 vertices
void batchContext(bool create);
// COLOR_MATERIAL going off: the material keeps the current colour.
void keepMaterial();
// The material's ambient (3) and diffuse (4) while COLOR_MATERIAL is off.
void material(const float** ambient, const float** diffuse);
void vertex4(const float pos[4]); // a vertex with the current attributes (or recorded)

// gles3program.cpp: the programs the batch draws with.
void programContext(bool create);
// Makes the program the batch draws with current, with its uniforms.
void prepareProgram(const float* projection, const FragmentState& fragment);
// Makes the program of direct draws current (object positions and normals
// from ES buffers; model-view and lighting in the vertex shader); false
// while a sketch's program is in use.
bool prepareDirectProgram(const FragmentState& fragment);

// gles3texture.cpp
bool boundTextureComplete(int* baseFormat);
// FragmentState's border, filter and lastLevel of the bound texture.
void boundTextureBorder(FragmentState* f);
int textureEnv();
// RGBA bytes (tight rows) as format and type in rows of PACK_ALIGNMENT.
void packPixels(const uint8_t* rgba, int w, int h, Enum format, Enum type, void* pixels);
void textureContext(bool create);
bool textureQuery(Enum pname, double* out);
unsigned boundTextureName(); // bindTexture's name, which ES may not have bound yet
// Binds name for a draw, in ES too, and gives back the name bound before;
// rebind(that) after the draw puts the caller's binding back (ES's follows
// when next used).
unsigned bindForDraw(unsigned name);
void rebind(unsigned name);
// Binds in ES what bindTexture bound, before a draw with it.
void syncBinding();

// gles3mesh.cpp: recording. While a mesh records, the recording calls
// below take what would otherwise be executed.
bool recording();
unsigned recordingName(); // 0 when none records
void recordBegin(Enum mode);
void recordEnd();
void recordVertex(const float pos[4]);
void recordColor(const float rgba[4]);
void recordNormal(const float n[3]);
void recordTexCoord(const float t[4]);
// A call recorded as it is: an opcode and its arguments.
enum class Op : uint8_t {
    matrixMode, pushMatrix, popMatrix, loadIdentity, loadMatrix, multMatrix, translate, rotate,
    scale, ortho, perspective, enable, disable, blendFunc, depthFunc, alphaFunc, polygonMode,
    colorMask, lineWidth, viewport, scissor, clearColor, clear, texEnv, bindTexture,
    texParameter, drawMesh, color, normal, texCoord, run
};
void record(Op op, const double* args = nullptr, int n = 0);
void meshContext(bool create);

// gles3capture.cpp: while capturing, vertices carry clip coordinates (the
// product of projection and model-view applied at once, as the driver
// does) and primitives go to the stream instead of the batch.
bool capturing();
void captureClip(const float pos[4], float clip[4]);
void capturePrimitive(Prim prim, const Vertex* v);
void captureContext(); // ends a capture without a stream

// gles3arrays.cpp
bool arrayQuery(Enum pname, double* out);
bool arrayPointer(Enum pname, void** out);
void arraysContext(bool create);
unsigned long directDraws(); // the ES draws of arrays from ES buffers so far

} // namespace zgl::gles3
