/*
 * Fetches the model-view and projection matrices and the viewport from GL, then multiplies the two
 * matrices on the CPU.
 */
#include "draw/transform.h"

#include "zgl/zgl.h"

namespace zktoolkit {

void currentTransform(float mvp[16], int viewport[4]) {
    float modelview[16], projection[16];
    zgl::getFloatv(zgl::MODELVIEW_MATRIX, modelview);
    zgl::getFloatv(zgl::PROJECTION_MATRIX, projection);
    zgl::getIntegerv(zgl::VIEWPORT, viewport);
    // For example mvp[13], row 1 of column 3, sums projection entries 1, 5, 9 and 13 times
    // model-view entries 12 to 15.
    for (int col = 0; col < 4; col++)
        for (int row = 0; row < 4; row++)
            mvp[col * 4 + row] = projection[row] * modelview[col * 4] +
                                 projection[4 + row] * modelview[col * 4 + 1] +
                                 projection[8 + row] * modelview[col * 4 + 2] +
                                 projection[12 + row] * modelview[col * 4 + 3];
}

} // namespace zktoolkit
