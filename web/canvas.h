// The page's canvas as the toolkit's window: its WebGL2 context.
#pragma once

#include <string>

namespace web {

/// Makes the canvas's WebGL2 context and makes it current: like the
/// desktop's window, 8 bits a colour channel, no alpha, no depth buffer,
/// no multisampling of its own; the picture stays after it is shown, so the
/// page can read and save it. False with *error set when there is none.
bool openCanvas(std::string* error);

} // namespace web
