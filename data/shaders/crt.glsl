// The oscilloscope screen's look: the picture seen through a curved glass with scan lines and a
// soft phosphor glow. `size` is the picture's size in pixels. The renderer supplies the version
// line and calls `effect` with the draw colour, the texture and the texture coordinate.
uniform vec2 size;

const float kCurve = 0.06;
const float kGlow = 0.55;
const float kScanDepth = 0.35;

vec2 bulge(vec2 uv) {
    vec2 c = uv * 2.0 - 1.0;
    c *= 1.0 + kCurve * dot(c, c);
    return c * 0.5 + 0.5;
}

// A small blur around the point: the light that the phosphor spreads around each trace.
vec3 glow(sampler2D tex, vec2 uv, vec2 texel) {
    vec3 sum = vec3(0.0);
    float weight = 0.0;
    for (int y = -2; y <= 2; ++y) {
        for (int x = -2; x <= 2; ++x) {
            float w = exp(-float(x * x + y * y) / 4.0);
            sum += texture(tex, uv + vec2(float(x), float(y)) * texel * 1.5).rgb * w;
            weight += w;
        }
    }
    return sum / weight;
}

vec4 effect(vec4 color, sampler2D tex, vec2 texcoord) {
    vec2 uv = bulge(texcoord);
    if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) {
        return vec4(0.0, 0.0, 0.0, color.a);
    }
    vec2 texel = 1.0 / max(size, vec2(1.0));
    vec4 base = texture(tex, uv);
    vec3 light = base.rgb + glow(tex, uv, texel) * kGlow;
    float line = 0.5 + 0.5 * cos(uv.y * size.y * 3.14159265);
    light *= 1.0 - kScanDepth * line;
    vec2 edge = uv * (1.0 - uv);
    light *= clamp(pow(edge.x * edge.y * 16.0, 0.25), 0.0, 1.0);
    return vec4(light, base.a) * color;
}
