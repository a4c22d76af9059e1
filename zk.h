/// \file
/// The whole sketch API in one include:
///
///     #include "zk.h"
///
///     using namespace zktoolkit;
///
///     void zktoolkit::loop() { drawCircle(mouseX(), mouseY(), 20); }
///     int main(int argc, char** argv) { return run(argc, argv); }
///
/// It brings the shell and its hooks, input and the named keys, run() and
/// its settings, shapes, colour and maths, noise and easing, images, text,
/// shaders, saved pictures, paths and the simulation helpers. The headers it
/// gathers stay, for a program that wants fewer.
#pragma once

// Frame, input and running.
#include "shell/input.h"
#include "shell/keys.h"
#include "shell/shell.h"
#include "shell/ZInputEvent.h"
#include "shell/pixels.h"
#include "shell/imagefile.h"
#include "toolkit/run.h"
#include "toolkit/zktoolkit.h"
#include "output/pictures.h"
#include "record/ZRecorder.h"
#include "record/ZReplay.h"

// Drawing: the core's calls and the shapes.
#include "zgl/zgl.h"
#include "gfx/shapes.h"
#include "gfx/ZDrawBatch.h"
#include "path/ZPath.h"

// Colour and maths.
#include "geom/ZColor.h"
#include "geom/ZNoise.h"
#include "geom/ZPoint.h"
#include "geom/ZRect.h"
#include "geom/easing.h"
#include "geom/maths.h"

// Images and text.
#include "gfx/ZImage.h"
#include "gfx/ZImageBatch.h"
#include "gfx/ZImageSequence.h"
#include "gfx/ZelkFont.h"

// Shaders.
#include "gfx/ZShader.h"
#include "gfx/ZScopedShader.h"

// Simulation.
#include "sim/ZChain.h"
#include "sim/ZMass.h"

// Drawing state: transforms, fill and stroke, blend modes.
#include "draw/ZBlend.h"
#include "draw/ZScopedBlend.h"
#include "gfx/ZScopedTransform.h"
#include "gfx/ZStyle.h"
#include "gfx/transforms.h"

// Canvases and pixels.
#include "gfx/ZCanvas.h"
#include "gfx/ZScopedCanvas.h"
#include "shell/ZPixels.h"
