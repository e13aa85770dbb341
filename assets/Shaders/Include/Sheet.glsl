// A grid of frames in one texture. They are numbered as one reads, from the top left.

#include "Common.glsl"

#ifdef VERTEX
uniform int _ColCount;
uniform int _RowCount;

vec2 CellCoordinates(vec2 inCell, float frame) {
    vec2 grid = max(vec2(_ColCount, _RowCount), 1.0);
    float number = mod(frame + 0.5, grid.x * grid.y);
    float row = floor(number / grid.x);
    return (vec2(floor(number) - row * grid.x, grid.y - 1.0 - row) + inCell) / grid;
}

// Without instancing, one mesh holds the quads of all slots and their colour says which is which.
int SlotOfQuad() {
    return int(round(a_color.r * 256.0)) * 256 + int(round(a_color.g * 256.0));
}

const vec4 OutOfSight = vec4(2.0, 2.0, 2.0, 1.0);
#endif
