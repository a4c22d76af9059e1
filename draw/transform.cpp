#include "draw/transform.h"

#include <GL/gl.h>

namespace zktoolkit {

void currentTransform(float mvp[16], int viewport[4]) {
    float modelview[16], projection[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (int col = 0; col < 4; col++)
        for (int row = 0; row < 4; row++)
            mvp[col * 4 + row] = projection[row] * modelview[col * 4] +
                                 projection[4 + row] * modelview[col * 4 + 1] +
                                 projection[8 + row] * modelview[col * 4 + 2] +
                                 projection[12 + row] * modelview[col * 4 + 3];
}

} // namespace zktoolkit
