/// \file
/// The transform GL applies to a vertex, read back for work on the CPU.
#pragma once

namespace zktoolkit {

/// Projection times model-view as they are now, column-major, each entry
/// summed from the left (as the driver forms it), and the viewport (x, y,
/// width, height).
void currentTransform(float mvp[16], int viewport[4]);

} // namespace zktoolkit
