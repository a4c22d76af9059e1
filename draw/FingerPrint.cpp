/*
 * Colours and points read three neighbouring entries of a table that draws missing values on
 * demand, so a reset makes the next reads draw afresh.
 */
#include "draw/FingerPrint.h"

#include <cstddef>

#include "draw/utils.h"

float FingerPrint::operator[](int i) {
    while (entries.size() < (std::size_t)i + 1)
        entries.push_back(randomFloat());
    return entries[i];
}

ZColor ColorFingerPrint::operator[](int i) {
    // For i = 2 this read draws every missing entry up to 8, so the next two find theirs present.
    float b = table[3 * i + 2];
    float g = table[3 * i + 1];
    float r = table[3 * i];
    return ZColor(r - 0.5f, g - 0.5f, b - 0.5f);
}

void ColorFingerPrint::reset() {
    table.entries.clear();
}

ZPoint FingerPoints::operator[](int i) {
    double z = table[3 * i + 2];
    double y = table[3 * i + 1];
    double x = table[3 * i];
    double s = _scale;
    return ZPoint((float)((x - 0.5) * s), (float)((y - 0.5) * s), (float)((z - 0.5) * s));
}

void FingerPoints::scale(float s) {
    _scale = s;
}

void FingerPoints::reset() {
    table.entries.clear();
}
