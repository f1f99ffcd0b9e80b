#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Renderer;

// A pixel effect. The source is GLSL (kept GLES 3 compatible: no #version line, no precision-
// dependent code) that defines
//     vec4 effect(vec4 color, sampler2D tex, vec2 uv)
// returning the colour of a pixel drawn with `color` (drawing colour times vertex colour) from
// texture `tex` at `uv`. The default effect is color * texture(tex, uv). Move-only.
class Shader {
  public:
    // None when the source does not build; `error` then holds the compiler's or linker's log.
    static std::optional<Shader> compile(Renderer& renderer, std::string_view effect,
                                         std::string* error = nullptr);
    Shader(Shader&& other) noexcept;
    Shader& operator=(Shader&& other) noexcept;
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

    // Sets a float uniform of 1 to 4 components. Draws already batched keep the old value.
    // False when the shader has no such active uniform.
    bool send(std::string_view name, float x);
    bool send(std::string_view name, float x, float y);
    bool send(std::string_view name, float x, float y, float z);
    bool send(std::string_view name, float x, float y, float z, float w);

    unsigned glProgram() const { return m_program; }

  private:
    friend class Renderer;
    Shader(Renderer& renderer, unsigned program);
    int uniformFor(std::string_view name);

    Renderer* m_renderer = nullptr;
    unsigned m_program = 0;
    int m_projection = -1;
    unsigned m_projectionStamp = 0; // the renderer's target stamp last sent
    std::string m_nameBuffer;
};

} // namespace platform
