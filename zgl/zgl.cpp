// Every call of the drawing core goes to the backend chosen at start: the
// gl1 calls are GL's own, one for one, so that gl1's pictures are exactly
// what fixed-function GL draws; gles3 is in gles3*.cpp.
//
// Built with ZGL_NO_GL1 (the web page, where WebGL2 is OpenGL ES 3.0), only
// gles3 is there: GL1() leaves every gl1 statement out and gl1's GL headers
// are not included.
//
// On gl1 every call but the colour setters first sends the shapes and
// images gathered so far (zgl/gl1gather.h), so that they are drawn in the
// state they were given in and before anything that follows them.
#ifdef ZGL_NO_GL1
#define GL1(...) (void)0
// With gl1 left out, both macros drop their arguments during preprocessing, so the gl... and gl1::
// names inside them need no declaration. A function whose last statement is GL1(return ...) then
// has no return there, and relies on the gles3Active branch above it being taken.
#define GL1_KEEP(...) (void)0
#else
// Expands to two or more statements, with settle() ahead of whatever is passed in, including a
// return. It therefore needs a braced body around it: as the lone body of an if, only settle()
// would be conditional.
#define GL1(...) gl1::settle(); __VA_ARGS__
// The variant without settle(): for calls that add to the gathered run, for the colour setters
// that may come between them, and for a new context, where sending the old run would be wrong.
#define GL1_KEEP(...) __VA_ARGS__
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
#endif

#include <cstdlib>
#include <vector>

#include "zgl/capture.h"
#include "zgl/gl1gather.h"
#include "zgl/gles3.h"
#include "zgl/zgl.h"

namespace zgl {

namespace {

#ifdef ZGL_NO_GL1
// As a constant this makes the first return of each forwarding function certain, which is what
// lets the GL1() statements after it vanish even in functions that return a value.
constexpr bool gles3Active = true;
// Must be a name that chooseRenderer accepts in the same build, since it is passed through there
// like a name from the user.
const char* const kDefaultRenderer = "gles3";
#else
// Only chooseRenderer writes this, and nothing there checks for a live context. Switching after
// contextCreated would send calls to a backend that was never told of the context.
bool gles3Active = false;
const char* const kDefaultRenderer = "gl1";
#endif

} // namespace

#ifndef ZGL_NO_GL1
// The gl1 calls that are not one GL call of the same shape.
namespace gl1 {

// The leading :: is essential here: inside this namespace the plain name finds this wrapper first,
// and the call would recurse without end.
void gluPerspective(double fovy, double aspect, double near, double far) {
    ::gluPerspective(fovy, aspect, near, far);
}
bool isEnabled(Enum cap) { return glIsEnabled(cap) == GL_TRUE; }
bool isTexture(unsigned name) { return glIsTexture(name) == GL_TRUE; }
// A mesh on gl1 is a GL display list, so mesh names are list names.
bool isMesh(unsigned mesh) { return glIsList(mesh) == GL_TRUE; }
// GL returns unsigned bytes, and the cast changes only the pointer type. The null that GL gives
// for an enum it does not accept stays null, so callers must check before using the text.
const char* getString(Enum name) { return reinterpret_cast<const char*>(glGetString(name)); }
int gluBuild2DMipmaps(Enum target, int internalFormat, int width, int height, Enum format,
                      Enum type, const void* pixels) {
    // GLU's result is passed on as it is: 0 for success, otherwise a GLU error code. The :: again
    // keeps the wrapper from calling itself.
    return ::gluBuild2DMipmaps(target, internalFormat, width, height, format, type, pixels);
}
// zgl::beginMesh has already settled when this runs, so shapes gathered earlier go to the frame
// and do not end up inside the list.
void beginMesh(unsigned mesh) {
    // GL_COMPILE records without drawing. GL_COMPILE_AND_EXECUTE would also draw the contents once
    // while they are being recorded.
    glNewList(mesh, GL_COMPILE);
    listCompiling(true);
}
// The settle in zgl::endMesh comes before glEndList, so a run still waiting at that point is sent
// while the list is open and becomes part of the mesh.
void endMesh() {
    glEndList();
    listCompiling(false);
}
bool project(double x, double y, double z, const double model[16], const double projection[16],
             const int viewport[4], double* wx, double* wy, double* wz) {
    // GLU reports failure as GL_FALSE, which happens when the transformed w is 0. The comparison
    // turns its GLint into a bool.
    return gluProject(x, y, z, model, projection, viewport, wx, wy, wz) == GL_TRUE;
}

// Capture is GL's feedback mode itself.
std::vector<float> feedback;

// maxValues counts floats, not vertices or bytes. In RGBA mode the full layout takes 12 floats a
// vertex (x, y, z, w, four of colour, four of texture coordinate) and the other takes 2. A
// triangle also has a token and a vertex count in front, so it needs 2 + 3 * 12 = 38 floats in
// full, or 2 + 3 * 2 = 8 otherwise.
void beginCapture(CaptureLayout layout, size_t maxValues) {
    // The storage must have its final size before its address goes to GL, which keeps the raw
    // pointer. Resizing the vector before endCapture would leave GL writing to freed memory.
    feedback.assign(maxValues, 0);
    glFeedbackBuffer((GLsizei)maxValues, layout == CaptureLayout::full ? GL_4D_COLOR_TEXTURE : GL_2D,
                     feedback.data());
    // GL requires the feedback buffer to be set before this mode is entered. From here on
    // primitives produce values in the buffer and no pixels.
    glRenderMode(GL_FEEDBACK);
}

// Returns false when the capture did not fit in maxValues, with *stream left empty and not cut
// short. A capture that recorded nothing returns true, also with an empty stream. stream must not
// be null.
bool endCapture(std::vector<float>* stream) {
    // glRenderMode answers for the mode being left: the number of floats written, or a negative
    // number after an overflow. Rendering is back to normal in both cases.
    GLint used = glRenderMode(GL_RENDER);
    stream->clear();
    // Only the written prefix is copied. With maxValues 1000 and one full-layout triangle, used is
    // 38 and the other 962 zeros are left behind.
    if (used >= 0) stream->assign(feedback.begin(), feedback.begin() + used);
    // Assigning a new vector gives the memory back, where clear() would keep the capacity. This
    // has to follow glRenderMode, after which GL no longer writes to the buffer.
    feedback = std::vector<float>();
    return used >= 0;
}

} // namespace gl1
#endif

Renderer renderer() { return gles3Active ? Renderer::gles3 : Renderer::gl1; }

const char* rendererName() { return gles3Active ? "gles3" : "gl1"; }

// The match is exact, so "GLES3" or " gl1" is refused. A refusal leaves the earlier choice in
// force, and error may be null if the message is not wanted.
bool chooseRenderer(const std::string& name, std::string* error) {
#ifdef ZGL_NO_GL1
    if (name == "gles3") return true;
    if (error) *error = "ZK_RENDERER is \"" + name + "\": this build has gles3 alone";
    return false;
#else
    if (name == "gl1" || name == "gles3") {
        // The comparison is evaluated first, so "gl1" also sets the flag back to false after an
        // earlier choice of gles3.
        gles3Active = name == "gles3";
        return true;
    }
    if (error) *error = "ZK_RENDERER is \"" + name + "\": it must be gl1 or gles3";
    return false;
#endif
}

// The order is environment, then whenUnset, then the build's default. With ZK_RENDERER empty and
// whenUnset "gles3" the result is gles3; with ZK_RENDERER "gl1" in a build that has both,
// whenUnset is not looked at.
bool chooseRendererFromEnvironment(std::string* error, const char* whenUnset) {
    const char* value = std::getenv("ZK_RENDERER");
    // An empty value counts as unset, but a non-empty one is final: a misspelt name fails here and
    // does not fall back to whenUnset.
    if (value && *value) return chooseRenderer(value, error);
#ifdef ZGL_NO_GL1
    // A caller's fallback of "gl1" would otherwise be refused below and fail the start. The
    // environment was handled above, so ZK_RENDERER set to gl1 is still an error in this build.
    whenUnset = nullptr; // gles3 is the only one there is
#endif
    return chooseRenderer(whenUnset ? whenUnset : kDefaultRenderer, error);
}

// GL1() cannot be used here, because its settle would send a run gathered for another context into
// the new one.
void contextCreated() {
    if (gles3Active) return gles3::contextCreated();
    GL1_KEEP(gl1::gatherContext()); // what another context gathered is not drawn here
}

// Here the settle is wanted: the last gathered shapes go out, and then the gathering state is
// reset. The old context must therefore still be current when this is called.
void contextDestroyed() {
    if (gles3Active) return gles3::contextDestroyed();
    GL1(gl1::gatherContext());
}

void flushBatch() {
    if (gles3Active) return gles3::flushBatch();
    // The settle inside the macro is the whole work; the empty expression only fills the argument.
    GL1((void)0);
}

// vertices counts points, not triangles or floats: two triangles are 6 vertices and 18 floats in
// xyz. GL1_KEEP matters, since a settle here would cut the run at each call and nothing would be
// gathered.
void drawShapeTriangles(const float* xyz, int vertices, const float* rgba) {
    if (gles3Active) return gles3::shapeTriangles(xyz, vertices, rgba);
    GL1_KEEP(gl1::gatherTriangles(xyz, vertices, rgba));
}

// corners counts points, not quads: two quads are 8 corners, with 16 floats in xy and 16 in st.
void drawTexturedQuads(unsigned texture, const float* xy, const float* st, int corners,
                       const float* rgba) {
    if (gles3Active) return gles3::texturedQuads(texture, xy, st, corners, rgba);
    GL1_KEEP(gl1::gatherQuads(texture, xy, st, corners, rgba));
}

unsigned long drawsIssued() {
    if (gles3Active) return gles3::drawsIssued();
#ifdef ZGL_NO_GL1
    // Not reached, because gles3Active is constant here; it only gives the function a return on
    // this path.
    return 0;
#else
    // Read without GL1(), so asking for the count does not itself send the gathered run and change
    // the number.
    return gl1::draws;
#endif
}

bool project(double x, double y, double z, const double model[16], const double projection[16],
             const int viewport[4], double* wx, double* wy, double* wz) {
    if (gles3Active) return gles3::project(x, y, z, model, projection, viewport, wx, wy, wz);
    GL1(return gl1::project(x, y, z, model, projection, viewport, wx, wy, wz));
}

// The settle comes before feedback mode starts, so earlier shapes reach the frame and stay out of
// the capture.
void beginCapture(CaptureLayout layout, size_t maxValues) {
    if (gles3Active) return gles3::beginCapture(layout, maxValues);
    GL1(gl1::beginCapture(layout, maxValues));
}

// Shapes still gathered are sent while feedback mode is on, so they land in the stream. Settling
// after the mode change would draw them into the frame instead.
bool endCapture(std::vector<float>* stream) {
    if (gles3Active) return gles3::endCapture(stream);
    GL1(return gl1::endCapture(stream));
}

// The gathered run has to go out before glBegin, because GL accepts little more than vertex
// attributes until glEnd.
void begin(Enum mode) {
    if (gles3Active) return gles3::begin(mode);
    GL1(glBegin(mode));
}

void end() {
    if (gles3Active) return gles3::end();
    // The pair is counted once, here, however many vertices it had.
    GL1(glEnd(); gl1::draws++);
}

void vertex2f(float x, float y) {
    if (gles3Active) return gles3::vertex2f(x, y);
    GL1(glVertex2f(x, y));
}

void vertex3f(float x, float y, float z) {
    if (gles3Active) return gles3::vertex3f(x, y, z);
    GL1(glVertex3f(x, y, z));
}

void vertex3fv(const float* v) {
    if (gles3Active) return gles3::vertex3fv(v);
    GL1(glVertex3fv(v));
}

void vertex3dv(const double* v) {
    if (gles3Active) return gles3::vertex3dv(v);
    GL1(glVertex3dv(v));
}

void color3f(float r, float g, float b) {
    if (gles3Active) return gles3::color3f(r, g, b);
    // The colour is given both to the gathering code and to GL, and the two must agree. Alpha is 1
    // in the record because glColor3f sets it to 1. Without a settle, red and blue triangles in a
    // row can still share one draw.
    GL1_KEEP(gl1::colorSet(r, g, b, 1); glColor3f(r, g, b));
}

void color4f(float r, float g, float b, float a) {
    if (gles3Active) return gles3::color4f(r, g, b, a);
    GL1_KEEP(gl1::colorSet(r, g, b, a); glColor4f(r, g, b, a));
}

void color4fv(const float* rgba) {
    if (gles3Active) return gles3::color4fv(rgba);
    GL1_KEEP(gl1::colorSet(rgba[0], rgba[1], rgba[2], rgba[3]); glColor4fv(rgba));
}

void color3dv(const double* rgb) {
    if (gles3Active) return gles3::color3dv(rgb);
    // The record holds floats, so the doubles are narrowed for it, while GL receives the original
    // values.
    GL1_KEEP(gl1::colorSet((float)rgb[0], (float)rgb[1], (float)rgb[2], 1); glColor3dv(rgb));
}

void normal3f(float x, float y, float z) {
    if (gles3Active) return gles3::normal3f(x, y, z);
    GL1(glNormal3f(x, y, z));
}

void normal3fv(const float* n) {
    if (gles3Active) return gles3::normal3fv(n);
    GL1(glNormal3fv(n));
}

void texCoord2f(float s, float t) {
    if (gles3Active) return gles3::texCoord2f(s, t);
    // Gathered quads leave their last corner's coordinate current, so they must be sent before
    // this one is set, or they would overwrite it later.
    GL1(glTexCoord2f(s, t));
}

void texCoord4f(float s, float t, float r, float q) {
    if (gles3Active) return gles3::texCoord4f(s, t, r, q);
    GL1(glTexCoord4f(s, t, r, q));
}

void texCoord4fv(const float* v) {
    if (gles3Active) return gles3::texCoord4fv(v);
    GL1(glTexCoord4fv(v));
}

void rectf(float x1, float y1, float x2, float y2) {
    if (gles3Active) return gles3::rectf(x1, y1, x2, y2);
    // Drawn at once and counted as a draw of its own; it does not join the gathered run.
    GL1(glRectf(x1, y1, x2, y2); gl1::draws++);
}

void matrixMode(Enum mode) {
    if (gles3Active) return gles3::matrixMode(mode);
    GL1(glMatrixMode(mode));
}

void pushMatrix() {
    if (gles3Active) return gles3::pushMatrix();
    GL1(glPushMatrix());
}

void popMatrix() {
    if (gles3Active) return gles3::popMatrix();
    GL1(glPopMatrix());
}

void loadIdentity() {
    if (gles3Active) return gles3::loadIdentity();
    GL1(glLoadIdentity());
}

void loadMatrixf(const float* m) {
    if (gles3Active) return gles3::loadMatrixf(m);
    GL1(glLoadMatrixf(m));
}

void multMatrixf(const float* m) {
    if (gles3Active) return gles3::multMatrixf(m);
    GL1(glMultMatrixf(m));
}

void translatef(float x, float y, float z) {
    if (gles3Active) return gles3::translatef(x, y, z);
    // A shape gathered before translatef(10, 0, 0) is sent with the old matrix and stays where it
    // was. Shapes given afterwards start a new run, so moving the matrix for each shape costs one
    // draw a shape.
    GL1(glTranslatef(x, y, z));
}

void rotatef(float degrees, float x, float y, float z) {
    if (gles3Active) return gles3::rotatef(degrees, x, y, z);
    GL1(glRotatef(degrees, x, y, z));
}

void scalef(float x, float y, float z) {
    if (gles3Active) return gles3::scalef(x, y, z);
    GL1(glScalef(x, y, z));
}

void ortho(double left, double right, double bottom, double top, double near, double far) {
    if (gles3Active) return gles3::ortho(left, right, bottom, top, near, far);
    GL1(glOrtho(left, right, bottom, top, near, far));
}

void perspective(double fovyDegrees, double aspect, double near, double far) {
    if (gles3Active) return gles3::perspective(fovyDegrees, aspect, near, far);
    GL1(gl1::gluPerspective(fovyDegrees, aspect, near, far));
}

void enable(Enum cap) {
    if (gles3Active) return gles3::enable(cap);
    GL1(glEnable(cap));
}

void disable(Enum cap) {
    if (gles3Active) return gles3::disable(cap);
    GL1(glDisable(cap));
}

bool isEnabled(Enum cap) {
    if (gles3Active) return gles3::isEnabled(cap);
    // Even a query settles first. Calling it between two shapes splits them into two draws on gl1.
    GL1(return gl1::isEnabled(cap));
}

void blendFunc(Enum src, Enum dst) {
    if (gles3Active) return gles3::blendFunc(src, dst);
    GL1(glBlendFunc(src, dst));
}

void depthFunc(Enum func) {
    if (gles3Active) return gles3::depthFunc(func);
    GL1(glDepthFunc(func));
}

void alphaFunc(Enum func, float ref) {
    if (gles3Active) return gles3::alphaFunc(func, ref);
    GL1(glAlphaFunc(func, ref));
}

void polygonMode(Enum face, Enum mode) {
    if (gles3Active) return gles3::polygonMode(face, mode);
    GL1(glPolygonMode(face, mode));
}

void colorMask(Boolean r, Boolean g, Boolean b, Boolean a) {
    if (gles3Active) return gles3::colorMask(r, g, b, a);
    GL1(glColorMask(r, g, b, a));
}

void lineWidth(float width) {
    if (gles3Active) return gles3::lineWidth(width);
    GL1(glLineWidth(width));
}

void viewport(int x, int y, int width, int height) {
    if (gles3Active) return gles3::viewport(x, y, width, height);
    GL1(glViewport(x, y, width, height));
}

void scissor(int x, int y, int width, int height) {
    if (gles3Active) return gles3::scissor(x, y, width, height);
    GL1(glScissor(x, y, width, height));
}

void clearColor(float r, float g, float b, float a) {
    if (gles3Active) return gles3::clearColor(r, g, b, a);
    GL1(glClearColor(r, g, b, a));
}

void clearDepth(double depth) {
    if (gles3Active) return gles3::clearDepth(depth);
    GL1(glClearDepth(depth));
}

void clear(unsigned mask) {
    if (gles3Active) return gles3::clear(mask);
    // Sent before the clear, the gathered shapes are wiped with the rest of the frame. Left
    // waiting, they would appear on top of the cleared one.
    GL1(glClear(mask));
}

void texEnvi(Enum target, Enum pname, int value) {
    if (gles3Active) return gles3::texEnvi(target, pname, value);
    GL1(glTexEnvi(target, pname, value));
}

void getTexEnviv(Enum target, Enum pname, int* value) {
    if (gles3Active) return gles3::getTexEnviv(target, pname, value);
    GL1(glGetTexEnviv(target, pname, value));
}

void pixelStorei(Enum pname, int value) {
    if (gles3Active) return gles3::pixelStorei(pname, value);
    GL1(glPixelStorei(pname, value));
}

void finish() {
    if (gles3Active) return gles3::finish();
    // Settling first brings the gathered shapes into the work that glFinish waits for.
    GL1(glFinish());
}

void flush() {
    if (gles3Active) return gles3::flush();
    // Unlike flushBatch, which on gl1 only hands the gathered run to GL, this also asks GL to
    // start executing what it has queued.
    GL1(glFlush());
}

Enum getError() {
    if (gles3Active) return gles3::getError();
    // The settle issues its GL calls before the error is read, so an error raised by the gathered
    // drawing can show up here and not at a later, unrelated check.
    GL1(return glGetError());
}

const char* getString(Enum name) {
    if (gles3Active) return gles3::getString(name);
    GL1(return gl1::getString(name));
}

void getIntegerv(Enum pname, int* out) {
    if (gles3Active) return gles3::getIntegerv(pname, out);
    GL1(glGetIntegerv(pname, out));
}

void getFloatv(Enum pname, float* out) {
    if (gles3Active) return gles3::getFloatv(pname, out);
    // State is read after the settle, so the current texture coordinate already reflects quads
    // gathered before this call.
    GL1(glGetFloatv(pname, out));
}

void getDoublev(Enum pname, double* out) {
    if (gles3Active) return gles3::getDoublev(pname, out);
    GL1(glGetDoublev(pname, out));
}

void getBooleanv(Enum pname, Boolean* out) {
    if (gles3Active) return gles3::getBooleanv(pname, out);
    GL1(glGetBooleanv(pname, out));
}

void getPointerv(Enum pname, void** out) {
    if (gles3Active) return gles3::getPointerv(pname, out);
    GL1(glGetPointerv(pname, out));
}

void genTextures(int n, unsigned* names) {
    if (gles3Active) return gles3::genTextures(n, names);
    GL1(glGenTextures(n, names));
}

void deleteTextures(int n, const unsigned* names) {
    if (gles3Active) return gles3::deleteTextures(n, names);
    // Gathered quads may still refer to one of these names, so they are drawn before the textures
    // go.
    GL1(glDeleteTextures(n, names));
}

void bindTexture(Enum target, unsigned name) {
    if (gles3Active) return gles3::bindTexture(target, name);
    GL1(glBindTexture(target, name));
}

bool isTexture(unsigned name) {
    if (gles3Active) return gles3::isTexture(name);
    GL1(return gl1::isTexture(name));
}

void texImage2D(Enum target, int level, int internalFormat, int width, int height, int border, Enum format, Enum type, const void* pixels) {
    if (gles3Active) return gles3::texImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
    GL1(glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels));
}

void texSubImage2D(Enum target, int level, int x, int y, int width, int height, Enum format, Enum type, const void* pixels) {
    if (gles3Active) return gles3::texSubImage2D(target, level, x, y, width, height, format, type, pixels);
    // Quads gathered earlier are drawn with the old pixels, those after with the new ones. Without
    // the settle both would sample the new image.
    GL1(glTexSubImage2D(target, level, x, y, width, height, format, type, pixels));
}

void texParameteri(Enum target, Enum pname, int value) {
    if (gles3Active) return gles3::texParameteri(target, pname, value);
    GL1(glTexParameteri(target, pname, value));
}

void getTexParameteriv(Enum target, Enum pname, int* value) {
    if (gles3Active) return gles3::getTexParameteriv(target, pname, value);
    GL1(glGetTexParameteriv(target, pname, value));
}

void getTexLevelParameteriv(Enum target, int level, Enum pname, int* value) {
    if (gles3Active) return gles3::getTexLevelParameteriv(target, level, pname, value);
    GL1(glGetTexLevelParameteriv(target, level, pname, value));
}

void getTexImage(Enum target, int level, Enum format, Enum type, void* pixels) {
    if (gles3Active) return gles3::getTexImage(target, level, format, type, pixels);
    GL1(glGetTexImage(target, level, format, type, pixels));
}

void copyTexSubImage2D(Enum target, int level, int xoffset, int yoffset, int x, int y, int width, int height) {
    if (gles3Active) return gles3::copyTexSubImage2D(target, level, xoffset, yoffset, x, y, width, height);
    // The source is the frame, so shapes still gathered have to be in it before the copy.
    GL1(glCopyTexSubImage2D(target, level, xoffset, yoffset, x, y, width, height));
}

int build2DMipmaps(Enum target, int internalFormat, int width, int height, Enum format, Enum type, const void* pixels) {
    if (gles3Active) return gles3::build2DMipmaps(target, internalFormat, width, height, format, type, pixels);
    GL1(return gl1::gluBuild2DMipmaps(target, internalFormat, width, height, format, type, pixels));
}

void readPixels(int x, int y, int width, int height, Enum format, Enum type, void* pixels) {
    if (gles3Active) return gles3::readPixels(x, y, width, height, format, type, pixels);
    // As with the copy above, the settle makes the pixels read back include the shapes given just
    // before.
    GL1(glReadPixels(x, y, width, height, format, type, pixels));
}

unsigned createMeshes(int n) {
    if (gles3Active) return gles3::createMeshes(n);
    // glGenLists returns the first of a consecutive range. If createMeshes(3) returns 5, the
    // meshes are 5, 6 and 7, and deleteMeshes(5, 3) frees them all.
    GL1(return glGenLists(n));
}

void beginMesh(unsigned mesh) {
    if (gles3Active) return gles3::beginMesh(mesh);
    GL1(gl1::beginMesh(mesh));
}

void endMesh() {
    if (gles3Active) return gles3::endMesh();
    GL1(gl1::endMesh());
}

void drawMesh(unsigned mesh) {
    if (gles3Active) return gles3::drawMesh(mesh);
    // A list can contain colour calls that run inside GL without passing through colorSet, so the
    // recorded colour can no longer be relied on after glCallList.
    GL1(glCallList(mesh); gl1::draws++; gl1::colorUnknown());
}

void deleteMeshes(unsigned first, int n) {
    if (gles3Active) return gles3::deleteMeshes(first, n);
    GL1(glDeleteLists(first, n));
}

bool isMesh(unsigned mesh) {
    if (gles3Active) return gles3::isMesh(mesh);
    GL1(return gl1::isMesh(mesh));
}

void enableClientState(Enum array) {
    if (gles3Active) return gles3::enableClientState(array);
    GL1(glEnableClientState(array));
}

void disableClientState(Enum array) {
    if (gles3Active) return gles3::disableClientState(array);
    GL1(glDisableClientState(array));
}

void vertexPointer(int size, Enum type, int stride, const void* data) {
    if (gles3Active) return gles3::vertexPointer(size, type, stride, data);
    // With no buffer bound, GL keeps only this address and reads the data at drawArrays, so on gl1
    // the caller's memory must stay valid and unmoved until then.
    GL1(glVertexPointer(size, type, stride, data));
}

void colorPointer(int size, Enum type, int stride, const void* data) {
    if (gles3Active) return gles3::colorPointer(size, type, stride, data);
    GL1(glColorPointer(size, type, stride, data));
}

void texCoordPointer(int size, Enum type, int stride, const void* data) {
    if (gles3Active) return gles3::texCoordPointer(size, type, stride, data);
    GL1(glTexCoordPointer(size, type, stride, data));
}

void normalPointer(Enum type, int stride, const void* data) {
    if (gles3Active) return gles3::normalPointer(type, stride, data);
    GL1(glNormalPointer(type, stride, data));
}

void drawArrays(Enum mode, int first, int count) {
    if (gles3Active) return gles3::drawArrays(mode, first, count);
    // GL leaves the current colour undefined after a draw with the colour array on, hence
    // colorUnknown. The next colour setter records a definite value again.
    GL1(glDrawArrays(mode, first, count); gl1::draws++; gl1::colorUnknown());
}

void genBuffers(int n, unsigned* names) {
    if (gles3Active) return gles3::genBuffers(n, names);
    GL1(glGenBuffers(n, names));
}

void deleteBuffers(int n, const unsigned* names) {
    if (gles3Active) return gles3::deleteBuffers(n, names);
    GL1(glDeleteBuffers(n, names));
}

void bindBuffer(Enum target, unsigned name) {
    if (gles3Active) return gles3::bindBuffer(target, name);
    GL1(glBindBuffer(target, name));
}

void bufferData(Enum target, long size, const void* data, Enum usage) {
    if (gles3Active) return gles3::bufferData(target, size, data, usage);
    // size is in bytes. GL takes a null data as a request to allocate the storage without filling
    // it.
    GL1(glBufferData(target, size, data, usage));
}

void genFramebuffers(int n, unsigned* names) {
    if (gles3Active) return gles3::genFramebuffers(n, names);
    GL1(glGenFramebuffers(n, names));
}

void deleteFramebuffers(int n, const unsigned* names) {
    if (gles3Active) return gles3::deleteFramebuffers(n, names);
    GL1(glDeleteFramebuffers(n, names));
}

void bindFramebuffer(Enum target, unsigned name) {
    if (gles3Active) return gles3::bindFramebuffer(target, name);
    // Shapes gathered so far belong to the framebuffer bound until now, so they are sent before
    // the switch.
    GL1(glBindFramebuffer(target, name));
}

Enum checkFramebufferStatus(Enum target) {
    if (gles3Active) return gles3::checkFramebufferStatus(target);
    GL1(return glCheckFramebufferStatus(target));
}

void framebufferRenderbuffer(Enum target, Enum attachment, Enum renderbufferTarget, unsigned renderbuffer) {
    if (gles3Active) return gles3::framebufferRenderbuffer(target, attachment, renderbufferTarget, renderbuffer);
    GL1(glFramebufferRenderbuffer(target, attachment, renderbufferTarget, renderbuffer));
}

void blitFramebuffer(int x0, int y0, int x1, int y1, int dx0, int dy0, int dx1, int dy1, unsigned mask, Enum filter) {
    if (gles3Active) return gles3::blitFramebuffer(x0, y0, x1, y1, dx0, dy0, dx1, dy1, mask, filter);
    // The settle puts pending shapes into the draw framebuffer before the copy, so the order of
    // drawing and copying is the order of the calls.
    GL1(glBlitFramebuffer(x0, y0, x1, y1, dx0, dy0, dx1, dy1, mask, filter));
}

void genRenderbuffers(int n, unsigned* names) {
    if (gles3Active) return gles3::genRenderbuffers(n, names);
    GL1(glGenRenderbuffers(n, names));
}

void deleteRenderbuffers(int n, const unsigned* names) {
    if (gles3Active) return gles3::deleteRenderbuffers(n, names);
    GL1(glDeleteRenderbuffers(n, names));
}

void bindRenderbuffer(Enum target, unsigned name) {
    if (gles3Active) return gles3::bindRenderbuffer(target, name);
    GL1(glBindRenderbuffer(target, name));
}

void renderbufferStorage(Enum target, Enum format, int width, int height) {
    if (gles3Active) return gles3::renderbufferStorage(target, format, width, height);
    GL1(glRenderbufferStorage(target, format, width, height));
}

void renderbufferStorageMultisample(Enum target, int samples, Enum format, int width, int height) {
    if (gles3Active) return gles3::renderbufferStorageMultisample(target, samples, format, width, height);
    GL1(glRenderbufferStorageMultisample(target, samples, format, width, height));
}

} // namespace zgl
