// The tile map: a base texture, up to four layers over it, and bare rock where it is steep. Each
// tile is drawn by the variant whose keywords name just what it shows.
@type Opaque
@default _RockColor 0.62 0.58 0.53 1
@default _BankColor 0.78 0.66 0.46 1
#include "Ground.glsl"

// The lowest thing that a variant draws covers the whole tile.
#if defined(USE_BASE_ON)
#define BOTTOM -1
#elif defined(USE_LAYER_0_ON)
#define BOTTOM 0
#elif defined(USE_LAYER_1_ON)
#define BOTTOM 1
#else
#define BOTTOM 2
#endif

// For each layer, its pattern's four corners and the place within that pattern.
flat VARYING vec4 v_corners0, v_corners1, v_corners2, v_corners3;
VARYING vec2 v_place0, v_place1, v_place2, v_place3;

// From a tile set: how much lighter a facet is, and 1 if it is bare however it slopes.
flat VARYING vec2 v_facet;

@vertex
// A code holds the painted corners in bits 0 to 3, a mirror flag in bit 4 and a quarter turn above.
void Decode(float channel, out vec4 corners, out vec2 place) {
    int code = int(channel * 256.0 + 0.5);
    corners = vec4(ivec4(code >> 3, code >> 2, code >> 1, code) & 1);
    place = (a_uv0 - 0.5) / 0.9375;
    place.x *= (code & 16) != 0 ? -1.0 : 1.0;
    place = (code & 32) != 0 ? vec2(-place.y, place.x) : place;
    place = ((code & 64) != 0 ? -place : place) + 0.5;
}

void main() {
    Decode(a_color.r, v_corners0, v_place0);
    Decode(a_color.g, v_corners1, v_place1);
    Decode(a_color.b, v_corners2, v_place2);
    Decode(a_color.a, v_corners3, v_place3);
    v_facet = a_uv1;
    PlaceGroundVertex();
}

@fragment
uniform sampler2D _Base, _Layer0, _Layer1, _Layer2, _Layer3;
uniform vec4 _RockColor;
uniform vec4 _BankColor;

vec3 Paint(vec3 under, sampler2D layer, vec4 corners, vec2 place) {
    vec2 rows = mix(corners.xz, corners.yw, place.x);

    // The bulge makes the variations differ, and dies away at the tile's sides so that they join.
    vec2 inside = place * (1.0 - place);
    float bulge = inside.x * inside.y * (place.x - 0.3) * 5.0;
    vec2 fray = Zigzag(v_position.xz * mat2(1.3, 0.9, -0.7, 1.7));
    float cover = mix(rows.x, rows.y, place.y) + bulge + (fray.x - fray.y) * 0.1;
    return mix(under, GroundTexture(layer), clamp((cover - 0.5) * 7.0 + 0.5, 0.0, 1.0));
}

void main() {
#if BOTTOM == -1
    vec3 color = GroundTexture(_Base);
#elif BOTTOM == 0
    vec3 color = GroundTexture(_Layer0);
#elif BOTTOM == 1
    vec3 color = GroundTexture(_Layer1);
#else
    vec3 color = GroundTexture(_Layer2);
#endif
#if defined(USE_LAYER_0_ON) && BOTTOM < 0
    color = Paint(color, _Layer0, v_corners0, v_place0);
#endif
#if defined(USE_LAYER_1_ON) && BOTTOM < 1
    color = Paint(color, _Layer1, v_corners1, v_place1);
#endif
#if defined(USE_LAYER_2_ON) && BOTTOM < 2
    color = Paint(color, _Layer2, v_corners2, v_place2);
#endif

#ifdef USE_CLIFF_ON
    // Slopes are lit facet by facet. Steep ones are plain colour, which cannot stretch.
    vec3 normal = normalize(cross(dFdy(v_position), dFdx(v_position)));
    vec3 bare = mix(_BankColor.rgb, _RockColor.rgb, step(0.0, v_position.y));
    bare *= 0.92 + v_facet.x + 0.16 * fract(v_position.y);
    color = mix(color, bare, max(v_facet.y, 1.0 - smoothstep(0.62, 0.72, normal.y)));
    vec3 sun = SunLight(normal);
#else
    vec3 sun = v_sun;
#endif

    // The top layer covers rock too, so that a path can lead up a slope.
#ifdef USE_LAYER_3_ON
    color = Paint(color, _Layer3, v_corners3, v_place3);
#endif
    fragColor = vec4(color * GroundLight(sun), 1.0);
}
