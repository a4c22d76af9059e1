/// \file
/// The drawing core: the one module that speaks OpenGL. It offers GL 1.x's
/// immediate-mode habits (begin/vertex/colour/end, the matrix stacks,
/// capabilities, textures, vertex arrays) under its own names and sends them
/// to one of two backends, chosen once when the program starts:
///   - gl1:   the same calls to fixed-function OpenGL 1.x;
///   - gles3: OpenGL ES 3.0 (WebGL2): shaders, vertex buffers and arrays,
///            with consecutive draws that share their state sent as one.
/// The rest of the toolkit, the painter and sketches draw through it, so
/// that they run on both:
///     zgl::color4f(1, 0.5f, 0, 1);
///     zgl::begin(zgl::TRIANGLES);
///     zgl::vertex2f(0, 0); zgl::vertex2f(100, 0); zgl::vertex2f(0, 100);
///     zgl::end();
#pragma once

#include <string>

#include "zgl/enums.h"

namespace zgl {

using Boolean = unsigned char; ///< GL's boolean (0 or 1)

// Choosing the backend.

/// The two backends.
enum class Renderer { gl1, gles3 };

/// The backend in use (gl1 until another is chosen).
Renderer renderer();
/// "gl1" or "gles3".
const char* rendererName();
/// Chooses the backend by name ("gl1" or "gles3"); false, with a one-line
/// message in *error, for any other name. Only before a context is made.
bool chooseRenderer(const std::string& name, std::string* error);
/// Chooses the backend named by the environment variable ZK_RENDERER; when
/// it is unset or empty, the one named by whenUnset, or with null the build's
/// default (gl1; gles3 where the build has no gl1). False, with a one-line
/// message naming the accepted values in *error, when it names no backend.
bool chooseRendererFromEnvironment(std::string* error, const char* whenUnset = nullptr);
/// Tells the backend that a context is current: gles3 makes its shaders and
/// buffers there. Call once per context, after it is made current.
void contextCreated();
/// Tells the backend that the current context is about to go: gles3 deletes
/// what it made. Drawing is sent on its way first.
void contextDestroyed();
/// Sends drawing collected so far to GL (gles3 collects consecutive draws
/// that share their state; gl1 the shapes and images gathered below).
/// Reading the frame, swapping buffers and switching contexts do this
/// themselves.
void flushBatch();

// Gathered drawing, what the toolkit's shapes and placed images end in:
// consecutive calls become one draw, each vertex in its own colour, while
// nothing else is called in between but the colour setters (gles3 puts them
// in its batch; gl1 sends them at the next other call). The pixels are
// those of drawing each call on its own.
/// Triangles, every three vertices (x, y, z each, packed) one, untextured
/// whatever the caller's texturing, in colour rgba (4 floats; null: the
/// current colour), through the current matrices and the rest of the state.
/// The current attributes and the caller's client arrays stay as they are.
void drawShapeTriangles(const float* xyz, int vertices, const float* rgba);
/// Quads, four corners each (x, y at z = 0, and texture coordinates s, t
/// each, packed), with texture bound and the caller's texturing and texture
/// environment, in colour rgba (null: the current colour). Afterwards the
/// binding and the client arrays are the caller's and the current texture
/// coordinate is the last corner's, as begin/end would leave them.
void drawTexturedQuads(unsigned texture, const float* xy, const float* st, int corners,
                       const float* rgba);
/// The draw calls sent to GL so far (how well drawing is gathered and
/// batched; gl1 counts begin/end pairs, rectangles, array draws, meshes and
/// gathered runs).
unsigned long drawsIssued();

// Immediate-mode drawing: the vertices between begin and end, with GL's current attributes (a colour, normal or texture coordinate set before a vertex applies to it and to every later one).
/// Starts a primitive (POINTS, LINES, LINE_STRIP, LINE_LOOP, TRIANGLES, TRIANGLE_STRIP, TRIANGLE_FAN, QUADS, QUAD_STRIP, POLYGON).
void begin(Enum mode);
/// Ends the primitive begun last.
void end();
/// A vertex at (x, y, 0).
void vertex2f(float x, float y);
/// A vertex at (x, y, z).
void vertex3f(float x, float y, float z);
/// A vertex at (v[0], v[1], v[2]).
void vertex3fv(const float* v);
/// A vertex at (v[0], v[1], v[2]) given in doubles.
void vertex3dv(const double* v);
/// The current colour, opaque.
void color3f(float r, float g, float b);
/// The current colour.
void color4f(float r, float g, float b, float a);
/// The current colour from four floats.
void color4fv(const float* rgba);
/// The current colour, opaque, from three doubles.
void color3dv(const double* rgb);
/// The current normal (used while lighting is on).
void normal3f(float x, float y, float z);
/// The current normal from three floats.
void normal3fv(const float* n);
/// The current texture coordinate.
void texCoord2f(float s, float t);
/// The current texture coordinate, all four components.
void texCoord4f(float s, float t, float r, float q);
/// The current texture coordinate from four floats.
void texCoord4fv(const float* v);
/// A filled rectangle between two corners at z = 0.
void rectf(float x1, float y1, float x2, float y2);

// Matrix stacks: MODELVIEW, PROJECTION and TEXTURE, chosen by matrixMode; matrices are column-major as in GL.
/// Chooses the stack the next matrix calls change.
void matrixMode(Enum mode);
/// Pushes a copy of the current matrix.
void pushMatrix();
/// Pops the current stack.
void popMatrix();
/// Replaces the current matrix with the identity.
void loadIdentity();
/// Replaces the current matrix with m (16 floats, column-major).
void loadMatrixf(const float* m);
/// Multiplies the current matrix by m on the right.
void multMatrixf(const float* m);
/// Multiplies by a translation.
void translatef(float x, float y, float z);
/// Multiplies by a rotation about the axis (x, y, z).
void rotatef(float degrees, float x, float y, float z);
/// Multiplies by a scale.
void scalef(float x, float y, float z);
/// Multiplies by an orthographic projection.
void ortho(double left, double right, double bottom, double top, double near, double far);
/// Multiplies by a perspective projection.
void perspective(double fovyDegrees, double aspect, double near, double far);

// State: capabilities, blending, depth, masks, the viewport and clearing.
/// Turns a capability on (BLEND, TEXTURE_2D, DEPTH_TEST, CULL_FACE, LIGHTING, LIGHT0, COLOR_MATERIAL, ALPHA_TEST, SCISSOR_TEST, ...).
void enable(Enum cap);
/// Turns a capability off.
void disable(Enum cap);
/// Whether a capability is on.
bool isEnabled(Enum cap);
/// How blending weighs the new colour and the one in the frame.
void blendFunc(Enum src, Enum dst);
/// The depth test's comparison.
void depthFunc(Enum func);
/// The alpha test's comparison (while ALPHA_TEST is on).
void alphaFunc(Enum func, float ref);
/// FILL or LINE for polygons' faces.
void polygonMode(Enum face, Enum mode);
/// Which colour channels drawing writes.
void colorMask(Boolean r, Boolean g, Boolean b, Boolean a);
/// The width of lines in pixels.
void lineWidth(float width);
/// The window rectangle drawing maps to.
void viewport(int x, int y, int width, int height);
/// The rectangle the scissor test keeps.
void scissor(int x, int y, int width, int height);
/// The colour clear fills with.
void clearColor(float r, float g, float b, float a);
/// The depth clear fills with.
void clearDepth(double depth);
/// Clears the buffers in mask (COLOR_BUFFER_BIT, DEPTH_BUFFER_BIT).
void clear(unsigned mask);
/// How a texture combines with the colour (TEXTURE_ENV_MODE: MODULATE, REPLACE, ...).
void texEnvi(Enum target, Enum pname, int value);
/// Reads a texture-environment value back.
void getTexEnviv(Enum target, Enum pname, int* value);
/// Row alignment of pixel data handed in and read back.
void pixelStorei(Enum pname, int value);
/// Waits until everything drawn so far is done.
void finish();
/// Sends everything drawn so far on its way.
void flush();
/// The oldest error not read yet, or NO_ERROR.
Enum getError();
/// A string of the context (VERSION, RENDERER, ...).
const char* getString(Enum name);

// Reading state back.
/// Reads integer state (VIEWPORT, MATRIX_MODE, TEXTURE_BINDING_2D, ...).
void getIntegerv(Enum pname, int* out);
/// Reads float state (CURRENT_COLOR, MODELVIEW_MATRIX, ...).
void getFloatv(Enum pname, float* out);
/// Reads state as doubles.
void getDoublev(Enum pname, double* out);
/// Reads state as booleans.
void getBooleanv(Enum pname, Boolean* out);
/// Reads an array pointer back.
void getPointerv(Enum pname, void** out);

// Textures.
/// Makes n texture names.
void genTextures(int n, unsigned* names);
/// Deletes textures.
void deleteTextures(int n, const unsigned* names);
/// Binds a texture (0 for none).
void bindTexture(Enum target, unsigned name);
/// Whether name is a texture.
bool isTexture(unsigned name);
/// Gives the bound texture its size and pixels.
void texImage2D(Enum target, int level, int internalFormat, int width, int height, int border, Enum format, Enum type, const void* pixels);
/// Replaces a rectangle of the bound texture's pixels.
void texSubImage2D(Enum target, int level, int x, int y, int width, int height, Enum format, Enum type, const void* pixels);
/// Sets filtering or wrapping of the bound texture.
void texParameteri(Enum target, Enum pname, int value);
/// Reads a parameter of the bound texture.
void getTexParameteriv(Enum target, Enum pname, int* value);
/// Reads a level's width, height or format.
void getTexLevelParameteriv(Enum target, int level, Enum pname, int* value);
/// Reads the bound texture's pixels back.
void getTexImage(Enum target, int level, Enum format, Enum type, void* pixels);
/// Copies a rectangle of the frame into the bound texture.
void copyTexSubImage2D(Enum target, int level, int xoffset, int yoffset, int x, int y, int width, int height);
/// Gives the bound texture its pixels and every smaller level; 0 on success.
int build2DMipmaps(Enum target, int internalFormat, int width, int height, Enum format, Enum type, const void* pixels);

// Reading the frame.
/// Reads a rectangle of the frame.
void readPixels(int x, int y, int width, int height, Enum format, Enum type, void* pixels);

// Recorded meshes, built once and drawn many times: the drawing between beginMesh and endMesh is recorded, not drawn.
/// Makes n consecutive mesh names; returns the first (0 if none could be made).
unsigned createMeshes(int n);
/// Starts recording into mesh (replacing what it held).
void beginMesh(unsigned mesh);
/// Ends the recording.
void endMesh();
/// Draws what mesh recorded, in the current state.
void drawMesh(unsigned mesh);
/// Deletes n consecutive meshes.
void deleteMeshes(unsigned first, int n);
/// Whether mesh names a mesh.
bool isMesh(unsigned mesh);

// Vertex arrays and buffers.
/// Turns an array on (VERTEX_ARRAY, COLOR_ARRAY, TEXTURE_COORD_ARRAY, NORMAL_ARRAY).
void enableClientState(Enum array);
/// Turns an array off.
void disableClientState(Enum array);
/// Where the vertex array's positions are.
void vertexPointer(int size, Enum type, int stride, const void* data);
/// Where the colour array is.
void colorPointer(int size, Enum type, int stride, const void* data);
/// Where the texture-coordinate array is.
void texCoordPointer(int size, Enum type, int stride, const void* data);
/// Where the normal array is.
void normalPointer(Enum type, int stride, const void* data);
/// Draws count vertices of the arrays that are on.
void drawArrays(Enum mode, int first, int count);
/// Makes n buffer names.
void genBuffers(int n, unsigned* names);
/// Deletes buffers.
void deleteBuffers(int n, const unsigned* names);
/// Binds a buffer (ARRAY_BUFFER); array pointers are then offsets into it.
void bindBuffer(Enum target, unsigned name);
/// Fills the bound buffer.
void bufferData(Enum target, long size, const void* data, Enum usage);

// Framebuffers and renderbuffers.
/// Makes n framebuffer names.
void genFramebuffers(int n, unsigned* names);
/// Deletes framebuffers.
void deleteFramebuffers(int n, const unsigned* names);
/// Binds a framebuffer (0: the window's).
void bindFramebuffer(Enum target, unsigned name);
/// FRAMEBUFFER_COMPLETE when the bound framebuffer can be drawn to.
Enum checkFramebufferStatus(Enum target);
/// Attaches a renderbuffer.
void framebufferRenderbuffer(Enum target, Enum attachment, Enum renderbufferTarget, unsigned renderbuffer);
/// Copies a rectangle from the read to the draw framebuffer.
void blitFramebuffer(int x0, int y0, int x1, int y1, int dx0, int dy0, int dx1, int dy1, unsigned mask, Enum filter);
/// Makes n renderbuffer names.
void genRenderbuffers(int n, unsigned* names);
/// Deletes renderbuffers.
void deleteRenderbuffers(int n, const unsigned* names);
/// Binds a renderbuffer.
void bindRenderbuffer(Enum target, unsigned name);
/// Gives the bound renderbuffer its size and format.
void renderbufferStorage(Enum target, Enum format, int width, int height);
/// The same with samples samples a pixel (resolved by blitFramebuffer).
void renderbufferStorageMultisample(Enum target, int samples, Enum format, int width, int height);

// Projection to window coordinates.

/// Maps an object-space point through model and projection matrices
/// (column-major) and the viewport to window coordinates; false when the
/// point's w is 0.
bool project(double x, double y, double z, const double model[16], const double projection[16],
             const int viewport[4], double* wx, double* wy, double* wz);

} // namespace zgl
