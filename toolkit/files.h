// Whole-file input and output and in-place trimming.
#pragma once

long getFileSize(const char* path);
void getFile(const char* path, char* buffer, int count);
char* stringFromFile(const char* path); // new[]; NUL-terminated; null if empty or missing
char* trimLeft(char* s);

namespace zktoolkit {
void fileFromString(unsigned char* path, char* data, long length);
}
