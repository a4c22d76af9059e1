/// \file
/// The whole toolkit: shell, input, utilities, read-back, tessellation,
/// screen font, file and geometry helpers, shaders.
#pragma once

#include "shell/shell.h"
#include "shell/input.h"
#include "draw/utils.h"
#include "shell/pixels.h"
#include "draw/tess.h"
#include "draw/screenfont.h"
#include "draw/files.h"
#include "draw/geometry.h"
#include "draw/messages.h"
#include "draw/media.h"
#include "gfx/ZShader.h"
#include "gfx/ZScopedShader.h"
