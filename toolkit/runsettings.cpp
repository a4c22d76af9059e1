/*
 * Checks the renderer's name and hands the frame settings to the shell; run() does the first
 * before choosing a renderer and the second before loading a replay.
 */
#include "toolkit/runsettings.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "output/pictures.h"
#include "shell/multisample.h"
#include "shell/shell.h"

void zktoolkit::checkRenderer(const RunSettings& settings) {
    // Null passes; the match is exact, so an empty name throws.
    if (settings.renderer && std::strcmp(settings.renderer, "gl1") != 0 &&
        std::strcmp(settings.renderer, "gles3") != 0)
        throw std::invalid_argument(std::string("RunSettings::renderer is \"") +
                                    settings.renderer + "\": it must be gl1 or gles3");
}

void zktoolkit::applyFrameSettings(const RunSettings& settings) {
    setWindowedSize(settings.windowWidth, settings.windowHeight);
    setTargetFrameRate(settings.frameRate);
    keepPreviousFrame(settings.keepPreviousFrame);
    setSamples(settings.samples);
    setSetupFrameShown(settings.setupFrameShown);
    setPictureName(settings.pictureName);
}
