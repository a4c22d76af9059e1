/// \file
/// The drawing backend, chosen once when the program starts from the
/// environment variable ZK_RENDERER: gl1 (fixed-function OpenGL, the default)
/// or gles3 (OpenGL ES 3 shaders and buffers).
#pragma once

namespace zktoolkit {

/// \cond internal

/// Chooses the backend ZK_RENDERER names, or when it is unset whenUnset
/// (null: gl1), the first time it is called (run(), the window's start and
/// the offscreen context call it). A value that names no backend: one line
/// naming the accepted values, and the program ends with status 2.
void chooseRendererFromEnvironment(const char* whenUnset = nullptr);

/// \endcond

} // namespace zktoolkit
