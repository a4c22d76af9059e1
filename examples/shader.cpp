// shader: a fragment shader over the whole window (ZShader, ZScopedShader).
//
// One rectangle covers the window; a GLSL ES fragment shader paints every
// pixel of it: folded noise that flows with the time, in colours that drift
// round a palette, bent into a lens round a point of light with rings
// running out from it. The light follows the mouse; until the mouse moves it
// flies a slow curve of its own, so a run without input draws the same
// frames every time. The shader reads three uniforms set every frame:
// time, resolution and focus.
//
// Shaders need the gles3 renderer, a sketch's default. On gl1
// (ZK_RENDERER=gl1) the sketch says so once and draws the rectangle's own
// corner colours, a gradient turning round the hues.
//
//   ./shader                                          in a window
//   ./shader --frames out --count 90 --size 480x300   headless
#include "zk.h"

#include <cmath>

using namespace zktoolkit;

namespace {

const char* const kFlow = R"(#version 300 es
precision highp float;
uniform float time;       // seconds
uniform vec2 resolution;  // the window in pixels
uniform vec2 focus;       // the light, in pixels from the bottom left like gl_FragCoord
in vec4 vColor;           // the rectangle's corner colours
out vec4 fragColor;

float hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x),
               mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}

// Five octaves, each turned against the last so no grid shows.
float fbm(vec2 p) {
    const mat2 turn = mat2(0.8, -0.6, 0.6, 0.8);
    float sum = 0.0, weight = 0.5;
    for (int i = 0; i < 5; i++) {
        sum += weight * noise(p);
        p = turn * p * 2.02 + 3.1;
        weight *= 0.5;
    }
    return sum;
}

void main() {
    vec2 uv = (gl_FragCoord.xy - 0.5 * resolution) / resolution.y;
    vec2 light = (focus - 0.5 * resolution) / resolution.y;
    vec2 away = uv - light;
    float r = length(away);
    uv += away * 0.35 / (1.0 + 25.0 * r * r); // the lens round the light
    float t = time * 0.12;

    // Noise folded into itself twice: the flow.
    vec2 q = vec2(fbm(2.0 * uv + t), fbm(2.0 * uv + vec2(5.2, 1.3) - t));
    vec2 w = vec2(fbm(2.0 * uv + 3.0 * q + vec2(1.7, 9.2) + 0.7 * t),
                  fbm(2.0 * uv + 3.0 * q + vec2(8.3, 2.8) - 0.5 * t));
    float f = fbm(2.0 * uv + 3.5 * w);

    vec3 ink = 0.5 + 0.5 * cos(6.2832 * (vec3(0.0, 0.12, 0.25) + 1.3 * f + 0.4 * q.x + 0.02 * time));
    vec3 colour = mix(vec3(0.02, 0.02, 0.07), ink, smoothstep(0.2, 0.95, f * f * 1.6 + 0.2 * w.y));
    colour = mix(colour, colour * vColor.rgb * 1.6, 0.25);            // the corners' tint
    colour += vec3(1.0, 0.85, 0.6) * (0.5 * exp(-5.0 * r) + 0.7 * exp(-40.0 * r)); // the light
    colour += 0.12 * sin(36.0 * r - 3.0 * time) * exp(-3.0 * r) * (0.5 + ink); // its rings
    colour *= 1.0 - 0.35 * dot(uv * 0.8, uv * 0.8);                   // a soft vignette
    fragColor = vec4(pow(max(colour, 0.0), vec3(0.9)), 1.0);
}
)";

// Made at namespace scope: it compiles when first used, in the first frame.
ZShader flow(ZShader::kPassThroughVertex, kFlow);

// The light's own flight: a slow curve round the window.
ZPoint flightPath(double t) {
    float w = (float)width(), h = (float)height();
    return ZPoint(w * (0.5f + 0.3f * (float)std::sin(t * 0.31)),
                  h * (0.5f + 0.25f * (float)std::sin(t * 0.47 + 1.1)));
}

ZPoint lightAt(double t) {
    return mouseSeen() ? mouse() : flightPath(t); // the mouse, once there is one
}

} // namespace

void zktoolkit::loop() {
    const double t = elapsed();
    const float w = (float)width(), h = (float)height();
    ZPoint light = lightAt(t);
    flow.set("time", t);
    flow.set("resolution", w, h);
    flow.set("focus", light.x, h - light.y); // gl_FragCoord counts y upwards

    ZScopedShader use(flow); // on gl1 it changes nothing
    zgl::bindTexture(zgl::TEXTURE_2D, 0);
    const float hue = (float)t * 0.02f;
    const ZPoint corners[4] = {ZPoint(0, 0), ZPoint(w, 0), ZPoint(w, h), ZPoint(0, h)};
    zgl::begin(zgl::QUADS);
    for (int k = 0; k < 4; k++) {
        ZColor::fromHSB(hue + k * 0.25f, 0.55f, 0.9f).glColor();
        zgl::vertex2f(corners[k].x, corners[k].y);
    }
    zgl::end();
}

int main(int argc, char** argv) {
    return zktoolkit::run(argc, argv); // a 960x600 window, F11 goes full screen
}
