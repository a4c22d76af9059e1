// A copy of the window's picture, kept in a renderbuffer after a frame has
// drawn it, together with everything that fed it: the GL state the frame
// started from and the caller's inputs. A later frame that starts from the
// same state with the same inputs would draw the same pixels, so the copy is
// put back instead (a blit, which copies pixels exactly).
#pragma once

#include <cstdint>
#include <vector>

class PictureCache {
  public:
    PictureCache() = default;
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Whether the window's pixels can be kept and put back exactly: framebuffer
    // objects and blits exist, the window has no depth or stencil buffer
    // (the copy keeps colour only) and is not multisampled.
    static bool usable();

    // Notes the GL state the frame starts from; call before it draws.
    void beginFrame();
    // Puts the kept picture of the window's w x h pixels back when this
    // frame started like the kept one and has the same inputs.
    bool restore(const std::vector<uint32_t>& inputs, int w, int h);
    // Keeps the picture drawn so far, with this frame's start and inputs.
    void keep(const std::vector<uint32_t>& inputs, int w, int h);

  private:
    void release();
    bool allocate(int w, int h);

    std::vector<uint32_t> start; // this frame's starting state
    bool startUsable = false;    // the frame can be kept and restored
    std::vector<uint32_t> kept;  // start and inputs of the kept picture
    int width = 0, height = 0;
    unsigned int framebuffer = 0, renderbuffer = 0;
    // GL's current values as the kept picture's frame left them.
    float colour[4] = {}, normal[3] = {}, texCoord[4] = {};
    int texture = 0;
};
