/// \file
/// Moving, turning and sizing what is drawn next, in the toolkit's units
/// and radians, on both backends:
///     zktoolkit::push();
///     zktoolkit::translate(200, 150);      // the origin to (200, 150)
///     zktoolkit::rotate(3.1416f / 4);      // an eighth of a turn, clockwise
///     zktoolkit::rect(-20, -20, 40, 40);   // a square turned about its centre
///     zktoolkit::pop();                    // the matrix and style as before
/// Each call changes the model-view matrix whatever the matrix mode. Every
/// frame starts in the frame's transform (one unit per pixel, origin
/// top-left, y down), so changes last until the frame's end at most.
///
/// push() and pop() are checked: a pop() with no push() of its own, and a
/// push() the matrix stack has no room for (the toolkit keeps a few of its
/// places for its own drawing), are ignored and say so in one line on
/// standard error, the first time in a program; pushes still open at a
/// frame's end are popped there, with one line too.
#pragma once

namespace zktoolkit {
/// Keeps the matrix and the fill and stroke (gfx/ZStyle.h) until the pop()
/// that matches it.
void push();
/// Puts back the matrix and style kept by the last push() not yet popped.
void pop();
/// Moves the origin by (x, y) (and z).
void translate(float x, float y, float z = 0);
/// Turns by angle radians about the origin: positive turns +x towards +y,
/// clockwise on the screen.
void rotate(float angle);
/// Sizes by s in x and y.
void scale(float s);
/// Sizes by sx in x and sy in y (a negative one mirrors).
void scale(float sx, float sy);
/// Puts back the frame's transform, undoing every translate, rotate and
/// scale since the frame began (pushes stay as they are).
void resetMatrix();
/// How many push() calls are open now.
int pushDepth();
} // namespace zktoolkit
