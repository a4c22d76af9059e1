// The whole toolkit: shell, input, utilities, read-back, tessellation,
// screen font, file and geometry helpers.
#pragma once

#include "toolkit/shell.h"
#include "toolkit/input.h"
#include "toolkit/utils.h"
#include "toolkit/pixels.h"
#include "toolkit/tess.h"
#include "toolkit/screenfont.h"
#include "toolkit/files.h"
#include "toolkit/geometry.h"
#include "toolkit/messages.h"
#include "toolkit/media.h"
