// The matrix stacks of the gles3 backend, on the CPU with GL's formulas in
// floats (column-major); gluPerspective's and gluProject's arithmetic as GLU
// does it, in doubles. Only the projection reaches the GPU, so changing it
// sends the batch; the model-view and texture matrices apply per vertex.
#include <array>
#include <cmath>
#include <cstring>

#include "zgl/gles3state.h"

namespace zgl::gles3 {

namespace {

// Keeps three matrix stacks, one of them selected by matrixMode, and lets the GL-style calls edit
// the top of the selected one. While a mesh is being recorded, those calls store their operation
// instead, and drawing the mesh later calls the same functions again. Outside recording, edits are
// bracketed by changing(), which may send the batch, and changed(), which refreshes the state
// derived from the matrices. The stacks start as zeros, so resetMatrices has to run before any
// matrix is used.
constexpr int kDepth = 32;

// top indexes the matrix in use, so the depth GL reports is top + 1; levels above it hold
// leftovers until pushMatrix overwrites them.
struct Stack {
    float m[kDepth][16];
    int top = 0;
    float* current() { return m[top]; }
};

Stack stacks[3]; // MODELVIEW, PROJECTION, TEXTURE
// Index into stacks, not the GL enum; indexOf and matrixQuery convert between the two.
int mode = 0;
float normalM[9];
// Set by model-view changes and cleared by updateNormalMatrix, so a run of transforms costs one
// inversion, at the next normalMatrix().
bool normalDirty = true;
bool textureIdentity = true;

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

int indexOf(Enum m) {
    switch (m) {
    case MODELVIEW: return 0;
    case PROJECTION: return 1;
    case TEXTURE: return 2;
    default: return -1;
    }
}

// Before the current matrix changes: the projection is in the batch's
// uniform, so what was drawn with the old one goes out first.
void changing() {
    if (mode == 1) flushBatch();
}

// Has to run after the write, since it compares the new texture matrix. The comparison is by
// bytes, so a matrix holding -0 in place of 0 does not count as the identity.
void changed() {
    if (mode == 0) normalDirty = true;
    if (mode == 2) textureIdentity = std::memcmp(stacks[2].current(), kIdentity, sizeof kIdentity) == 0;
}

void setCurrent(const float* m) {
    changing();
    std::memcpy(stacks[mode].current(), m, 16 * sizeof(float));
    changed();
}

// The product goes to a temporary, so the current matrix stays intact until setCurrent has sent
// what was batched with it.
void multCurrent(const float* m) {
    float out[16];
    multiply(stacks[mode].current(), m, out);
    setCurrent(out);
}

void multCurrentd(const double* m) {
    float f[16];
    for (int i = 0; i < 16; i++) f[i] = (float)m[i];
    multCurrent(f);
}

// GLU's column-major matrix times column vector.
void multMatrixVec(const double m[16], const double in[4], double out[4]) {
    for (int i = 0; i < 4; i++)
        out[i] = in[0] * m[0 * 4 + i] + in[1] * m[1 * 4 + i] + in[2] * m[2 * 4 + i] +
                 in[3] * m[3 * 4 + i];
}

// Normals need the inverse transpose to stay perpendicular under uneven scaling. With scale (2, 1,
// 1), c00 is 1, c11 and c22 are 2 and det is 2, so the diagonal becomes 0.5, 1, 1.
void updateNormalMatrix() {
    const float* m = stacks[0].current();
    // The 3x3 a (row r, column c at m[c * 4 + r]); its inverse's transpose.
    double a00 = m[0], a01 = m[4], a02 = m[8];
    double a10 = m[1], a11 = m[5], a12 = m[9];
    double a20 = m[2], a21 = m[6], a22 = m[10];
    double c00 = a11 * a22 - a12 * a21, c01 = a12 * a20 - a10 * a22, c02 = a10 * a21 - a11 * a20;
    double c10 = a02 * a21 - a01 * a22, c11 = a00 * a22 - a02 * a20, c12 = a01 * a20 - a00 * a21;
    double c20 = a01 * a12 - a02 * a11, c21 = a02 * a10 - a00 * a12, c22 = a00 * a11 - a01 * a10;
    double det = a00 * c00 + a01 * c01 + a02 * c02;
    // A singular model-view, such as a scale by 0 on one axis, has no inverse; the normal matrix
    // then becomes all zeros rather than infinities.
    double k = det != 0 ? 1 / det : 0;
    // inverse = cofactor^T / det, so its transpose is cofactor / det; stored
    // column-major: element (r, c) at [c * 3 + r].
    const double t[3][3] = {{c00, c01, c02}, {c10, c11, c12}, {c20, c21, c22}};
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) normalM[c * 3 + r] = (float)(t[r][c] * k);
    normalDirty = false;
}

} // namespace

// out = a * b, so b applies to a vertex first. Row i of a is read before row i of out is written,
// so out may be a; it must not be b, whose columns are read again for each row.
void multiply(const float* a, const float* b, float* out) {
    for (int i = 0; i < 4; i++) {
        float ai0 = a[i], ai1 = a[4 + i], ai2 = a[8 + i], ai3 = a[12 + i];
        for (int j = 0; j < 4; j++)
            out[j * 4 + i] = ai0 * b[j * 4] + ai1 * b[j * 4 + 1] + ai2 * b[j * 4 + 2] + ai3 * b[j * 4 + 3];
    }
}

// These pointers lead into the stack itself: later edits show through them, and after a push or
// pop they may no longer point at the current matrix.
const float* modelview() { return stacks[0].current(); }
const float* projectionMatrix() { return stacks[1].current(); }
const float* textureMatrix() { return stacks[2].current(); }
bool textureMatrixIdentity() { return textureIdentity; }

const float* normalMatrix() {
    if (normalDirty) updateNormalMatrix();
    return normalM;
}

void resetMatrices() {
    for (Stack& s : stacks) {
        // Level 0 is enough, as pushMatrix fills each higher level before it becomes current.
        s.top = 0;
        std::memcpy(s.m[0], kIdentity, sizeof kIdentity);
    }
    mode = 0;
    normalDirty = true;
    textureIdentity = true;
}

// out needs room for 16 doubles when a matrix is asked for and for one otherwise. False means the
// name is not a matrix query, and out is left untouched.
bool matrixQuery(Enum pname, double* out) {
    const Stack* s = nullptr;
    switch (pname) {
    case MATRIX_MODE: *out = mode == 0 ? MODELVIEW : mode == 1 ? PROJECTION : TEXTURE; return true;
    case MODELVIEW_STACK_DEPTH: *out = stacks[0].top + 1; return true;
    case MAX_MODELVIEW_STACK_DEPTH: *out = kDepth; return true;
    case PROJECTION_STACK_DEPTH: *out = stacks[1].top + 1; return true;
    case TEXTURE_STACK_DEPTH: *out = stacks[2].top + 1; return true;
    case MODELVIEW_MATRIX: s = &stacks[0]; break;
    case PROJECTION_MATRIX: s = &stacks[1]; break;
    case TEXTURE_MATRIX: s = &stacks[2]; break;
    default: return false;
    }
    for (int i = 0; i < 16; i++) out[i] = s->m[s->top][i];
    return true;
}

void matrixMode(Enum m) {
    // The enum is stored unchecked; a bad one raises its error when the mesh is drawn.
    if (recording()) return record(Op::matrixMode, std::array<double, 1>{(double)m}.data(), 1);
    int i = indexOf(m);
    if (i < 0) return raise(INVALID_ENUM);
    mode = i;
}

void pushMatrix() {
    if (recording()) return record(Op::pushMatrix);
    Stack& s = stacks[mode];
    // The top index stops at 31, so 31 pushes fit above the first matrix. A push past that raises
    // the error and changes nothing.
    if (s.top + 1 >= kDepth) return raise(STACK_OVERFLOW);
    // The new top equals the old one, so neither changing() nor changed() is needed.
    std::memcpy(s.m[s.top + 1], s.m[s.top], 16 * sizeof(float));
    s.top++;
}

void popMatrix() {
    if (recording()) return record(Op::popMatrix);
    Stack& s = stacks[mode];
    if (s.top == 0) return raise(STACK_UNDERFLOW);
    changing();
    s.top--;
    changed();
}

void loadIdentity() {
    if (recording()) return record(Op::loadIdentity);
    setCurrent(kIdentity);
}

void loadMatrixf(const float* m) {
    if (recording()) {
        double d[16];
        for (int i = 0; i < 16; i++) d[i] = m[i];
        return record(Op::loadMatrix, d, 16);
    }
    setCurrent(m);
}

void multMatrixf(const float* m) {
    if (recording()) {
        double d[16];
        for (int i = 0; i < 16; i++) d[i] = m[i];
        return record(Op::multMatrix, d, 16);
    }
    multCurrent(m);
}

void translatef(float x, float y, float z) {
    if (recording()) return record(Op::translate, std::array<double, 3>{x, y, z}.data(), 3);
    changing();
    float* m = stacks[mode].current();
    // Multiplying by a translation alters only the last column, which becomes the old matrix
    // applied to (x, y, z, 1).
    for (int i = 0; i < 4; i++) m[12 + i] = m[i] * x + m[4 + i] * y + m[8 + i] * z + m[12 + i];
    changed();
}

void scalef(float x, float y, float z) {
    if (recording()) return record(Op::scale, std::array<double, 3>{x, y, z}.data(), 3);
    changing();
    float* m = stacks[mode].current();
    for (int i = 0; i < 4; i++) {
        m[i] *= x;
        m[4 + i] *= y;
        m[8 + i] *= z;
    }
    changed();
}

void rotatef(float degrees, float x, float y, float z) {
    if (recording())
        return record(Op::rotate, std::array<double, 4>{degrees, x, y, z}.data(), 4);
    float len = std::sqrt(x * x + y * y + z * z);
    // A zero axis has no direction, so the current matrix stays as it is and no error is raised.
    if (len == 0) return;
    x /= len;
    y /= len;
    z /= len;
    double radians = degrees * M_PI / 180.0;
    float s = (float)std::sin(radians), c = (float)std::cos(radians), k = 1 - c;
    // Written column by column. For 90 degrees about z, s is 1 and c about 0, so the first column
    // is about (0, 1, 0): x turns to y.
    const float r[16] = {x * x * k + c,     y * x * k + z * s, x * z * k - y * s, 0,
                         x * y * k - z * s, y * y * k + c,     y * z * k + x * s, 0,
                         x * z * k + y * s, y * z * k - x * s, z * z * k + c,     0,
                         0,                 0,                 0,                 1};
    multCurrent(r);
}

void ortho(double left, double right, double bottom, double top, double near, double far) {
    if (recording())
        return record(Op::ortho, std::array<double, 6>{left, right, bottom, top, near, far}.data(), 6);
    float l = (float)left, r = (float)right, b = (float)bottom, t = (float)top, n = (float)near,
          f = (float)far;
    // Compared after narrowing to float, so bounds that differ only beyond float precision are
    // also refused, before they could divide by zero.
    if (l == r || b == t || n == f) return raise(INVALID_VALUE);
    // For ortho(0, 640, 480, 0, -1, 1) the x scale is 2/640 with offset -1, and the y scale -2/480
    // with offset 1, so (0, 0) lands at the top left, (-1, 1).
    const float m[16] = {2.0f / (r - l),     0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0,
                         -2.0f / (f - n),    0, -(r + l) / (r - l), -(t + b) / (t - b),
                         -(f + n) / (f - n), 1};
    multCurrent(m);
}

void perspective(double fovy, double aspect, double near, double far) {
    if (recording())
        return record(Op::perspective, std::array<double, 4>{fovy, aspect, near, far}.data(), 4);
    double radians = fovy / 2 * M_PI / 180;
    double deltaZ = far - near;
    double sine = std::sin(radians);
    // Unlike ortho, a degenerate volume is ignored without raising an error.
    if (deltaZ == 0 || sine == 0 || aspect == 0) return;
    double cotangent = std::cos(radians) / sine;
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    m[0] = cotangent / aspect;
    m[5] = cotangent;
    m[10] = -(far + near) / deltaZ;
    // Puts -z into w, so the later division shrinks distant points. With near 1 and far 3, m[10]
    // is -2 and m[14] is -3: z = -1 gives -1/1 = -1, and z = -3 gives 3/3 = 1.
    m[11] = -1;
    m[14] = -2 * near * far / deltaZ;
    m[15] = 0;
    multCurrentd(m);
}

bool project(double x, double y, double z, const double model[16], const double projection[16],
             const int viewport[4], double* wx, double* wy, double* wz) {
    double in[4] = {x, y, z, 1.0}, out[4];
    multMatrixVec(model, in, out);
    // The arrays swap roles: in now holds the clip coordinates.
    multMatrixVec(projection, out, in);
    // With w at 0 there is no window position; the three results are left unwritten.
    if (in[3] == 0.0) return false;
    in[0] /= in[3];
    in[1] /= in[3];
    in[2] /= in[3];
    // From -1..1 to 0..1; x and y are then stretched over the viewport, while depth stays in 0..1.
    // The centre of a 640 wide viewport at 0 comes out as 0.5 * 640 = 320.
    in[0] = in[0] * 0.5 + 0.5;
    in[1] = in[1] * 0.5 + 0.5;
    in[2] = in[2] * 0.5 + 0.5;
    in[0] = in[0] * viewport[2] + viewport[0];
    in[1] = in[1] * viewport[3] + viewport[1];
    *wx = in[0];
    *wy = in[1];
    *wz = in[2];
    return true;
}

} // namespace zgl::gles3
