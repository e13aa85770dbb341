// What the renderer gives every shader.

uniform mat4 _ViewProjection;
uniform mat4 _View;
uniform mat4 _CameraToWorld; // Columns: right, up, forward, position.
uniform vec4 _ClipPlanes;    // Near, far, 1 when orthographic.
uniform vec4 _TargetSize;    // Width and height in pixels, and their inverses.
uniform float _Time;         // Seconds; starts again every hour.

#ifdef VERTEX
in vec3 a_position;
in vec3 a_normal;
in vec4 a_color;
in vec2 a_uv0;
in vec2 a_uv1;
in vec4 a_data0;
in vec4 a_data1;
in mat3x4 a_modelRows;

vec3 ObjectToWorld(vec3 point) {
    return vec4(point, 1.0) * a_modelRows;
}

vec3 ObjectToWorldVector(vec3 vector) {
    return vec4(vector, 0.0) * a_modelRows;
}

// Right under uneven scale too; of length 1.
vec3 ObjectToWorldNormal(vec3 normal) {
    vec3 x = a_modelRows[0].xyz;
    vec3 y = a_modelRows[1].xyz;
    vec3 z = a_modelRows[2].xyz;
    vec3 turned = normal * mat3(cross(y, z), cross(z, x), cross(x, y));
    return normalize(turned) * sign(dot(x, cross(y, z)));
}

vec4 WorldToClip(vec3 point) {
    return _ViewProjection * vec4(point, 1.0);
}

vec4 ObjectToClip(vec3 point) {
    return WorldToClip(ObjectToWorld(point));
}
#endif

float Luminance(vec3 color) {
    return dot(color, vec3(0.299, 0.587, 0.114));
}
