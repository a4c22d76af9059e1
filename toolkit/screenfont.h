// Raster text for debugging output: 256 display lists, one per byte value.
#pragma once

namespace zktoolkit {
extern char drawScreenFont_buff[262144];
}

int buildScreenFont();
void _draw_single_screenFont(int base, const char* text);
void drawScreenFont(int base, const char* text, int lineStep);
void killScreenFont(int base);
