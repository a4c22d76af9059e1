// backdrop: a fragment shader paints the background (bands of colour that
// drift with the time), and plain shapes are drawn over it: a ring of
// circles round the middle and a rounded panel. Shaders need gles3, a
// sketch's default; on gl1 the background is the rectangle's grey.
#include "zk.h"

#include <cmath>

using namespace zktoolkit;

ZShader sky(ZShader::kPassThroughVertex, R"(#version 300 es
precision highp float;
uniform float time;
uniform vec2 resolution;
out vec4 fragColor;
void main() {
    vec2 uv = gl_FragCoord.xy / resolution;
    float band = sin(uv.y * 9.0 + sin(uv.x * 4.0 + time) * 1.5 - time * 0.7);
    fragColor = vec4(mix(vec3(0.1, 0.15, 0.35), vec3(0.9, 0.45, 0.5), 0.5 + 0.5 * band), 1.0);
}
)");

void zktoolkit::loop() {
    sky.set("time", elapsed());
    sky.set("resolution", (float)width(), (float)height());
    {
        ZScopedShader use(sky);
        zgl::color4f(0.5f, 0.5f, 0.5f, 1);
        drawRect(0, 0, width(), height());
    }
    float r = std::fmin(width(), height()) * 0.36f;
    for (int i = 0; i < 12; i++) {
        float a = i * 0.5236f + (float)elapsed() * 0.4f;
        ZColor(1, 1, 1, 0.85f).glColor();
        drawCircle(width() / 2 + r * std::cos(a), height() / 2 + r * std::sin(a), r * 0.12f);
    }
    ZColor(0, 0, 0, 0.5f).glColor();
    drawRoundedRect(width() / 2 - 90, height() / 2 - 40, 180, 80, 16);
}

int main(int argc, char** argv) {
    return run(argc, argv);
}
