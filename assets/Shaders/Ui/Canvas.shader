// Everything that a ShapeList holds. The result is premultiplied by its alpha.
@queue Overlay
@blend One OneMinusSrcAlpha
@zwrite Off
@ztest Always
@cull Off
#include "Common.glsl"

VARYING vec2 vUv;
VARYING vec2 vPixel;
flat VARYING vec4 vTint;
// Its lower and upper corner, in pixels.
flat VARYING vec4 vClip;
// The texture slot or -1, the kind of texels, and a distance field's threshold and slope.
flat VARYING vec4 vPaint;

@vertex
void main() {
    vUv = a_uv0;
    vPixel = a_position.xy;
    vTint = vec4(a_color.rgb, 1.0) * min(a_color.a, 1.0);
    vClip = a_data0;
    vPaint = a_data1;
    gl_Position = ObjectToClip(a_position);
}

@fragment
uniform sampler2D _Slot0;
uniform sampler2D _Slot1;
uniform sampler2D _Slot2;
uniform sampler2D _Slot3;

const float Plain = 1.0;
const float Distance = 2.0;

// A whole triangle takes the same branch, so mipmap levels are chosen as usual.
vec4 Texel(float slot) {
    if (slot < 0.0) return vec4(1.0);
    if (slot < 1.0) return texture(_Slot0, vUv);
    if (slot < 2.0) return texture(_Slot1, vUv);
    if (slot < 3.0) return texture(_Slot2, vUv);
    return texture(_Slot3, vUv);
}

void main() {
    vec4 texel = Texel(vPaint.x);
    if (vPaint.y == Distance) {
        texel = vec4(clamp((texel.r - vPaint.z) * vPaint.w + 0.5, 0.0, 1.0));
    } else if (vPaint.y == Plain) {
        texel.rgb *= texel.a;
    }
    vec2 inside = step(vClip.xy, vPixel) * step(vPixel, vClip.zw);
    fragColor = texel * vTint * (inside.x * inside.y);
}
