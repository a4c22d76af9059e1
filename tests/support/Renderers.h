// Tests that hold for one backend only skip on the other, saying why: the
// backend comes from ZK_RENDERER when the program starts.
#pragma once

#include <gtest/gtest.h>

#include "zgl/zgl.h"

// Skips the test unless the drawing core runs on the given backend (gl1 or
// gles3).
#define SKIP_UNLESS_RENDERER(name)                                                                \
    do {                                                                                          \
        if (zgl::renderer() != zgl::Renderer::name)                                               \
            GTEST_SKIP() << "needs ZK_RENDERER=" #name "; this run draws with "                   \
                         << zgl::rendererName();                                                  \
    } while (0)
