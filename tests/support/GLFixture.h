// The GL fixture shared by every test that needs a context: one offscreen
// context per test program (8 bits a colour channel, no alpha or depth, like
// the window), of the size a test asks for, with the toolkit's
// reshape setting the sizes and the shell state reset before each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/FeedbackCapture.h"

class ZOffscreenContext;
class ZReplay;

class GLTest : public ::testing::Test {
  public:
    // Deletes what the application under test made, if anything: test
    // programs that drive the painter set it (support/PainterRelease.cpp).
    static void (*releaseApplication)();

  protected:
    void SetUp() override;
    void TearDown() override;
    // Deletes the application (see releaseApplication), the shared font and
    // the context (if any).
    static void releaseContext();

    // Makes sure the context is w by h (it is 1440 by 900 unless asked).
    static void useSize(int w, int h);
    // An orthographic view of the viewport in pixels, origin top-left, y
    // down (like the frame transform at z = 0), with identity model-view.
    static void usePixelView();
    // Runs draw in the frame's transform as the shell sets it (one unit per
    // pixel at z = 0, origin top-left, y down), then restores the matrix.
    static void inFrame(const std::function<void()>& draw);
    // What draw sends to GL in the frame's transform, in frame pixels.
    static std::vector<FeedbackPrimitive> captureInFrame(const std::function<void()>& draw);
    // Clears a rectangle given in frame pixels (y from the top) to (r, g, b).
    static void fillRect(int x, int y, int w, int h, float r, float g, float b);
    // Fresh shell state, the application (if any) released, GL state as at start.
    static void resetShell();
    // Bytes of the whole colour buffer, RGB, bottom row first.
    static std::vector<uint8_t> readRGB();
    // Clears the colour buffer to black and sets the shell's drawing state:
    // texturing, source-alpha blending, no depth test.
    static void clearWithShellState();
    // The colour buffer (as readRGB) after draw ran on a black frame with the
    // shell's drawing state (texturing, source-alpha blending, no depth test)
    // in the colour (r, g, b, a).
    static std::vector<uint8_t> drawnOnBlack(const std::function<void()>& draw, float r = 1,
                                             float g = 1, float b = 1, float a = 1);
    // Runs session with every input event written to a recording at path,
    // as --record writes them; false, with nothing run, when the file
    // cannot be written.
    static bool recordInput(const std::string& path, const std::function<void()>& session);
    // Replays from the shell's state as it is (reset it first): hands the
    // replay's events over before their frames and expects every frame to
    // be live[k], byte for byte. The frame-start hook is removed after.
    static void expectReplayPaints(ZReplay& replay, const std::vector<std::vector<uint8_t>>& live);
    // A checksum of the whole colour buffer (FNV-1a over readRGB()).
    static uint64_t frameChecksum();
    // The RGB bytes of frame pixel (x, y), y counted from the top.
    static std::vector<int> pixelAt(int x, int y);

  private:
    static ZOffscreenContext* context;
};
