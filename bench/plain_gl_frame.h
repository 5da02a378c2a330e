#pragma once
// The frame the graphics benchmarks draw: a 1024x768 frame of one full-screen textured background
// and 200 alpha-blended 128x128 textured quads, with its pictures and quad positions, and the
// same frame written straight against OpenGL by hand, which every variant is measured against.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace bench_frame {

constexpr int k_width = 1024;
constexpr int k_height = 768;
constexpr int k_quads = 200;
constexpr int k_quad_size = 128;

struct Vertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};

struct Quad {
    float left, top;
};

inline std::vector<Quad> quad_positions() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, k_width - k_quad_size), y(0, k_height - k_quad_size);
    std::vector<Quad> quads(k_quads);
    for (Quad& q : quads)
        q = {float(int(x(random))), float(int(y(random)))};
    return quads;
}

// 0xAARRGGBB texels: red and green ramps, opaque or with an alpha ramp.
inline std::vector<uint32_t> pixels(int width, int height, bool with_alpha) {
    std::vector<uint32_t> argb(std::size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            argb[y * width + x] = (with_alpha ? uint32_t((x + y) & 0xFF) << 24 : 0xFF000000u) |
                                  uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 | 0x40;
    return argb;
}

// The current context's back buffer, bottom row first, 4 bytes a pixel (blue, green, red, alpha).
inline std::vector<uint8_t> read_back_buffer() {
    std::vector<uint8_t> bgra(std::size_t(k_width) * k_height * 4);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, k_width, k_height, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
    return bgra;
}

// Empty when both back buffers agree within 1 per channel; otherwise where and by how much they differ.
inline std::string difference(const std::vector<uint8_t>& ours, const std::vector<uint8_t>& plain) {
    int worst = 0;
    std::size_t worst_at = 0, differing = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        const int d = std::abs(int(ours[i]) - int(plain[i]));
        differing += d > 1;
        if (d > worst) {
            worst = d;
            worst_at = i;
        }
    }
    if (worst <= 1)
        return {};
    const std::size_t pixel = worst_at / 4;
    return std::to_string(differing) + " channels differ by more than 1, the most by " +
           std::to_string(worst) + " at pixel (" + std::to_string(pixel % k_width) + ", " +
           std::to_string(k_height - 1 - pixel / k_width) + ") channel " + std::to_string(worst_at % 4) +
           " (blue, green, red, alpha)";
}

// The same frame written straight against OpenGL by hand: one program, client arrays, two textures,
// into a back buffer without alpha like the device's.
class PlainGlFrame {
public:
    PlainGlFrame() {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        // The program's back buffer is X8R8G8B8: no alpha of its own, so alpha reads as 1.
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
        m_window = SDL_CreateWindow("plain", 0, 0, k_width, k_height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        m_context = SDL_GL_CreateContext(m_window);
        if (!m_context)
            std::abort();
        SDL_GL_SetSwapInterval(0);
        m_program = program();
        m_background = texture(k_width, k_height, false);
        m_sprite = texture(k_quad_size, k_quad_size, true);
    }
    ~PlainGlFrame() {
        SDL_GL_MakeCurrent(m_window, m_context);
        glDeleteTextures(1, &m_background);
        glDeleteTextures(1, &m_sprite);
        glDeleteProgram(m_program);
        SDL_GL_DeleteContext(m_context);
        SDL_DestroyWindow(m_window);
    }

    void draw(const std::vector<Quad>& quads) {
        render(quads);
        present();
    }

    // The frame into the back buffer, not yet presented.
    void render(const std::vector<Quad>& quads) {
        SDL_GL_MakeCurrent(m_window, m_context);
        glViewport(0, 0, k_width, k_height);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(m_program);
        glBindTexture(GL_TEXTURE_2D, m_background);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_BLEND);
        quad(0, 0, k_width, k_height);
        glEnable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, m_sprite);
        for (const Quad& q : quads)
            quad(q.left, q.top, k_quad_size, k_quad_size);
    }

    void present() {
        SDL_GL_SwapWindow(m_window);
        glFinish();
    }

private:
    static GLuint program() {
        const char* vertex_source =
            "#version 120\nattribute vec2 a_position; attribute vec2 a_texcoord; varying vec2 v_texcoord;\n"
            "void main() { v_texcoord = a_texcoord; gl_Position = vec4(a_position.x / 512.0 - 1.0, "
            "1.0 - a_position.y / 384.0, 0.0, 1.0); }\n";
        const char* fragment_source =
            "#version 120\nuniform sampler2D u_texture; varying vec2 v_texcoord;\n"
            "void main() { gl_FragColor = texture2D(u_texture, v_texcoord); }\n";
        GLuint program = glCreateProgram();
        for (auto [kind, source] :
             {std::pair{GL_VERTEX_SHADER, vertex_source}, {GL_FRAGMENT_SHADER, fragment_source}}) {
            GLuint shader = glCreateShader(kind);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            glDeleteShader(shader);
        }
        glBindAttribLocation(program, 0, "a_position");
        glBindAttribLocation(program, 1, "a_texcoord");
        glLinkProgram(program);
        return program;
    }

    static GLuint texture(int width, int height, bool with_alpha) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        auto argb = pixels(width, height, with_alpha);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, argb.data());
        return name;
    }

    void quad(float left, float top, float width, float height) {
        const float vertices[] = {left,         top,          0, 0, left + width, top,          1, 0,
                                  left + width, top + height, 1, 1, left,         top + height, 0, 1};
        const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, vertices);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, vertices + 2);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, indices);
    }

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    GLuint m_program = 0;
    GLuint m_background = 0;
    GLuint m_sprite = 0;
};

// Draws the first frame of both (it also compiles programs and uploads textures), each read back
// before presenting (afterwards the back buffers are undefined), and checks they show the same
// picture. When not, fails the benchmark loudly and returns false: nothing is to be timed.
template <class Issue, class Present>
bool same_first_frame(benchmark::State& state, const char* name, Issue&& issue, Present&& present,
                      PlainGlFrame& plain, const std::vector<Quad>& quads) {
    issue();
    const std::vector<uint8_t> ours = read_back_buffer();
    present();
    plain.render(quads);
    const std::vector<uint8_t> theirs = read_back_buffer();
    plain.present();
    const std::string text = difference(ours, theirs);
    if (text.empty())
        return true;
    std::fprintf(stderr, "%s: the plain program draws another picture: %s\n", name, text.c_str());
    state.SkipWithError(("not the same picture: " + text).c_str());
    return false;
}

}  // namespace bench_frame
