/*
 * Turns a frame into PNG bytes by checking its buffer, then handing it to the image module;
 * failure of either step becomes an exception.
 */
#include "output/pngencode.h"

#include <stdexcept>

#include "output/ZFrame.h"
#include "shell/imagefile.h"

namespace zktoolkit {

std::string encodePng(const ZFrame& frame) {
    // The encoder gets only a bare pointer, so the length must match here: 4x2 pixels need exactly
    // 24 values. The cast keeps the product out of int.
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.rgb.size() != (size_t)frame.width * frame.height * 3)
        throw std::runtime_error("a frame of " + std::to_string(frame.width) + "x" +
                                 std::to_string(frame.height) + " pixels cannot be encoded");
    // GL's rows are bottom first.
    std::string bytes, reason;
    if (!encodePngRGB(frame.width, frame.height, frame.rgb.data(), true, &bytes, &reason))
        throw std::runtime_error(reason);
    return bytes;
}

} // namespace zktoolkit
