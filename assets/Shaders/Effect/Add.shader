// The picture plus _BlendTex.
@default _Intensity 1
@default _BlendTex black
#include "Blit.glsl"

@fragment
uniform sampler2D _BlendTex;
uniform float _Intensity;

void main() {
    fragColor = vec4(Neighbour(vec2(0.0)) + texture(_BlendTex, v_uv).rgb * _Intensity, 1.0);
}
