/*
 * GLSL ES 3.00 text for four programs, each a vertex and a fragment shader joined by the names of
 * their out and in variables. Mesh and shadow read the same instance layout, a world matrix as
 * three rows at locations 2 to 4 and a colour at 5, and share one fog formula; the sky needs no
 * attributes. Attribute locations and uniform names must match the code that feeds them. The
 * literals open directly with #version because GLSL ES accepts nothing before it, not even an
 * empty line.
 */
#include "engine/render/internal/ShaderSources.h"

namespace eng::shader_source {

// Instanced, flat-lit shapes. The instance carries the rows of a 3x4 world matrix and a colour; the normal
// goes through the inverse transpose of rotation x scale, which is M * (n / scale^2).
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_row0;
layout(location = 3) in vec4 a_row1;
layout(location = 4) in vec4 a_row2;
layout(location = 5) in vec4 a_color;
uniform mat4 u_viewProjection;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
out vec3 v_worldPos;
flat out vec4 v_color;
void main() {
    vec4 p = vec4(a_position, 1.0);
    vec3 world = vec3(dot(a_row0, p), dot(a_row1, p), dot(a_row2, p));
    vec3 c0 = vec3(a_row0.x, a_row1.x, a_row2.x);
    vec3 c1 = vec3(a_row0.y, a_row1.y, a_row2.y);
    vec3 c2 = vec3(a_row0.z, a_row1.z, a_row2.z);
    vec3 n = normalize(c0 * (a_normal.x / max(dot(c0, c0), 1e-8)) + c1 * (a_normal.y / max(dot(c1, c1), 1e-8)) +
                       c2 * (a_normal.z / max(dot(c2, c2), 1e-8)));
    float diffuse = max(dot(n, u_toLight), 0.0);
    vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
    v_color = vec4(a_color.rgb * (ambient + u_lightColor * diffuse), a_color.a);
    v_worldPos = world;
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

// The light is already in v_color, so only fog is left to do, per pixel, which keeps it right
// across large triangles. With fog from 50 to 150, u_fog is (50, 0.01, 1) and a point 100 away
// gets f = 0.5. A zero in u_fog.z forces f to 0; alpha is never fogged.
const char* const kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 v_worldPos;
flat in vec4 v_color;
uniform vec3 u_cameraPos;
uniform vec3 u_fogColor;
uniform vec3 u_fog;  // start, 1 / (end - start), on (0 or 1)
out vec4 o_color;
void main() {
    float f = clamp((distance(v_worldPos, u_cameraPos) - u_fog.x) * u_fog.y, 0.0, 1.0) * u_fog.z;
    o_color = vec4(mix(v_color.rgb, u_fogColor, f), v_color.a);
}
)";

// One triangle covering the screen; the colour follows the height of the view ray above the horizon.
const char* const kSkyVertex = R"(#version 300 es
out vec2 v_ndc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_ndc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Takes the pixel back to world space on the near and far planes, each with its own divide by w;
// their difference is the view ray, so no camera position is needed. dir.y is the sine of the
// ray's elevation: at or below 0 the horizon colour, from 0.7 (about 44 degrees) up the top
// colour, and at 0.35 an even mix.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 v_ndc;
uniform mat4 u_inverseViewProjection;
uniform vec3 u_skyTop;
uniform vec3 u_skyHorizon;
out vec4 o_color;
void main() {
    vec4 a = u_inverseViewProjection * vec4(v_ndc, -1.0, 1.0);
    vec4 b = u_inverseViewProjection * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float t = smoothstep(0.0, 0.7, dir.y);
    o_color = vec4(mix(u_skyHorizon, u_skyTop, t), 1.0);
}
)";

// Blob shadows: a unit disc lying on the receiving surface, darkest in the middle, soft at the rim.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_row0;
layout(location = 3) in vec4 a_row1;
layout(location = 4) in vec4 a_row2;
layout(location = 5) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec3 v_worldPos;
out vec2 v_local;
flat out float v_alpha;
void main() {
    vec4 p = vec4(a_position, 1.0);
    vec3 world = vec3(dot(a_row0, p), dot(a_row1, p), dot(a_row2, p));
    v_worldPos = world;
    v_local = a_position.xz;
    v_alpha = a_color.a;
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

// v_local runs from length 0 in the middle to 1 at the rim: full strength up to 0.45, half at
// 0.725, nothing at 1. The colour is plain black, so the shape lives in alpha alone and needs
// blending. Fog lowers the alpha instead of mixing in a fog colour, so a shadow in full fog
// vanishes.
const char* const kShadowFragment = R"(#version 300 es
precision highp float;
in vec3 v_worldPos;
in vec2 v_local;
flat in float v_alpha;
uniform vec3 u_cameraPos;
uniform vec3 u_fog;
out vec4 o_color;
void main() {
    float f = clamp((distance(v_worldPos, u_cameraPos) - u_fog.x) * u_fog.y, 0.0, 1.0) * u_fog.z;
    float soft = 1.0 - smoothstep(0.45, 1.0, length(v_local));
    o_color = vec4(0.0, 0.0, 0.0, v_alpha * soft * (1.0 - f));
}
)";

// UI: rounded rectangles by a signed distance, fill amounts, and glyphs from the text atlas.
// Positions are window pixels with the origin at the top left.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_local;
layout(location = 3) in vec4 a_shape;  // half width, half height, corner radius, mode (0 shape, 1 glyph)
layout(location = 4) in vec4 a_fill;   // method, amount, origin, clockwise
layout(location = 5) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec2 v_local;
flat out vec4 v_shape;
flat out vec4 v_fill;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_local = a_local;
    v_shape = a_shape;
    v_fill = a_fill;
    v_color = a_color;
    vec2 ndc = vec2(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// d is the distance in pixels to the rounded edge, negative inside, and 0.5 - d spreads that edge
// over one pixel. For half size (50, 20) and radius 10, the point (50, 0) gives q = (10, -10), d =
// 0 and alpha 0.5. The radius is capped at the shorter half side. For a clockwise radial fill from
// the top, a point straight to the right sits at 0.25. An amount of 0 is tested apart, since a
// point at exactly 0 would otherwise pass.
const char* const kUiFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec2 v_local;
flat in vec4 v_shape;
flat in vec4 v_fill;
in vec4 v_color;
uniform sampler2D u_atlas;
out vec4 o_color;
const float PI = 3.14159265;

// Fraction of the fill a point sits at (0 at the origin, 1 at the far end); a point is drawn when it is
// below the fill amount. y grows downwards.
float FillPosition(vec2 p, vec2 halfSize, int method, int origin, bool clockwise) {
    if (method == 1) {  // horizontal: origin 0 left, 1 right
        float t = (p.x + halfSize.x) / (2.0 * halfSize.x);
        return origin == 1 ? 1.0 - t : t;
    }
    if (method == 2) {  // vertical: origin 0 bottom, 1 top
        float t = (p.y + halfSize.y) / (2.0 * halfSize.y);
        return origin == 1 ? t : 1.0 - t;
    }
    // radial 360: origin 0 bottom, 1 right, 2 top, 3 left
    vec2 q = vec2(p.x, -p.y);
    float start = origin == 0 ? -0.5 * PI : origin == 1 ? 0.0 : origin == 2 ? 0.5 * PI : PI;
    float a = atan(q.y, q.x) - start;
    if (clockwise) a = -a;
    a = mod(a, 2.0 * PI);
    return a / (2.0 * PI);
}

void main() {
    float alpha;
    if (v_shape.w > 0.5) {
        alpha = texture(u_atlas, v_uv).r;
    } else {
        vec2 halfSize = v_shape.xy;
        float r = min(v_shape.z, min(halfSize.x, halfSize.y));
        vec2 q = abs(v_local) - halfSize + r;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        alpha = clamp(0.5 - d, 0.0, 1.0);
        int method = int(v_fill.x + 0.5);
        if (method > 0) {
            float t = FillPosition(v_local, halfSize, method, int(v_fill.z + 0.5), v_fill.w > 0.5);
            if (t > v_fill.y || v_fill.y <= 0.0) alpha = 0.0;
        }
    }
    if (alpha <= 0.0) discard;
    o_color = vec4(v_color.rgb, v_color.a * alpha);
}
)";

}  // namespace eng::shader_source
