// The surface of a model, lit per vertex: its colour times the instance's tint. a_uv1.x says how
// much of the team colour a vertex takes, and a_uv1.y how much it shines by itself.
//
// For mesh effects: _Overlay replaces that share (its alpha) of the colour, keeping the shading,
// and _Rim adds light where the surface turns away from the eye.

#include "Lighting.glsl"

VARYING vec4 v_color;
#ifdef TEXTURED
VARYING vec2 v_uv;
#endif

#ifdef VERTEX
uniform vec4 _Color;
uniform vec4 _Overlay;
uniform vec4 _Rim;

in vec4 tintColor;
in vec4 teamColor;

// Takes the vertex in the model's space.
void ShadeModel(vec3 localPosition, vec3 localNormal) {
    vec3 position = ObjectToWorld(localPosition);
    // A bone scaled to nothing leaves no normal.
    vec3 normal = ObjectToWorldNormal(localNormal + vec3(0.0, 1e-6, 0.0));

    vec4 albedo = a_color * _Color;
    albedo.rgb *= mix(vec3(1.0), teamColor.rgb, a_uv1.x);
    albedo.rgb = mix(albedo.rgb, _Overlay.rgb * (0.7 + 0.5 * Luminance(albedo.rgb)), _Overlay.a);
    albedo *= tintColor;

    vec3 light = mix(FillLight(position, normal) + SunLight(normal), vec3(1.0), a_uv1.y);
    float edge = 1.0 - abs(dot(normal, _CameraToWorld[2].xyz));
    v_color = vec4(albedo.rgb * light + _Rim.rgb * (_Rim.a * edge * edge), albedo.a);
#ifdef TEXTURED
    v_uv = a_uv0;
#endif
    gl_Position = WorldToClip(position);
}
#else
uniform sampler2D _MainTex;

void main() {
    fragColor = v_color;
#ifdef TEXTURED
    fragColor *= texture(_MainTex, v_uv);
#endif
#ifdef CUT_OUT
    if (fragColor.a < 0.5) {
        discard;
    }
#endif
}
#endif
