/*
 * Draws Direct3D 9 fixed-function work through an OpenGL 2.1 context made with SDL, turning
 * tracked render state into GL calls and texture stage setups into generated GLSL programs. In a
 * draw, changed state is applied first, then the combiner picks a program family, textures are
 * bound, a cheaper program variant is picked where the vertices allow it, and uniforms and vertex
 * pointers are sent. m_cache mirrors what GL was last told so that repeated settings are skipped;
 * code that changes cached GL state directly has to update it as well. open must succeed before
 * drawing, and it fixes the one thread on which later GL work is accepted.
 */
#include "platform/direct3d9/OpenGlBackend.h"

#include "platform/direct3d9/Resources.h"

// Has to come before the GL headers: glext.h declares functions such as glCreateShader only when
// this is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

namespace platform::direct3d9 {

namespace {

// D3DCMP_ALWAYS is handled by the default, together with any value outside the enumeration.
GLenum to_gl_compare(DWORD d3d) {
    switch (d3d) {
    case D3DCMP_NEVER: return GL_NEVER;
    case D3DCMP_LESS: return GL_LESS;
    case D3DCMP_EQUAL: return GL_EQUAL;
    case D3DCMP_LESSEQUAL: return GL_LEQUAL;
    case D3DCMP_GREATER: return GL_GREATER;
    case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
    default: return GL_ALWAYS;
    }
}

// D3DBLEND_ONE is handled by the default, and so are factors without a case here, such as
// D3DBLEND_BLENDFACTOR.
GLenum to_gl_blend(DWORD d3d) {
    switch (d3d) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ONE;
    }
}

GLenum to_gl_blend_equation(DWORD d3d) {
    switch (d3d) {
    case D3DBLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN: return GL_MIN;
    case D3DBLENDOP_MAX: return GL_MAX;
    default: return GL_FUNC_ADD;
    }
}

// The plain names mean opposite things in the two interfaces: Direct3D's INCR and DECR wrap
// around, while GL's GL_INCR and GL_DECR stop at the limits. Hence the SAT forms map to the plain
// GL names and the plain forms to the WRAP names.
GLenum to_gl_stencil_op(DWORD d3d) {
    switch (d3d) {
    case D3DSTENCILOP_ZERO: return GL_ZERO;
    case D3DSTENCILOP_REPLACE: return GL_REPLACE;
    case D3DSTENCILOP_INCRSAT: return GL_INCR;
    case D3DSTENCILOP_DECRSAT: return GL_DECR;
    case D3DSTENCILOP_INVERT: return GL_INVERT;
    case D3DSTENCILOP_INCR: return GL_INCR_WRAP;
    case D3DSTENCILOP_DECR: return GL_DECR_WRAP;
    default: return GL_KEEP;
    }
}

GLenum to_gl_polygon_mode(DWORD d3d) {
    switch (d3d) {
    case D3DFILL_POINT: return GL_POINT;
    case D3DFILL_WIREFRAME: return GL_LINE;
    default: return GL_FILL;
    }
}

GLenum to_gl_address(DWORD d3d) {
    switch (d3d) {
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    case D3DTADDRESS_MIRRORONCE: return GL_MIRROR_CLAMP_TO_EDGE;
    default: return GL_REPEAT;
    }
}

// Textures here have a single level, so the same two filters serve for magnification and
// minification and no mipmap filter is needed. Anisotropic filtering is drawn as linear;
// D3DTEXF_NONE becomes nearest.
GLenum to_gl_filter(DWORD d3d) { return d3d == D3DTEXF_LINEAR || d3d == D3DTEXF_ANISOTROPIC ? GL_LINEAR : GL_NEAREST; }

GLenum to_gl_primitive(D3DPRIMITIVETYPE d3d) {
    switch (d3d) {
    case D3DPT_POINTLIST: return GL_POINTS;
    case D3DPT_LINELIST: return GL_LINES;
    case D3DPT_LINESTRIP: return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
    }
}

// The last arguments of a texture upload: internal_format is how GL stores the texels, while
// format and type describe the bytes in the caller's memory.
struct GlTextureFormat {
    GLint internal_format;
    GLenum format;
    GLenum type;
};

// The default reads four bytes per texel in the order blue, green, red, alpha, which is how
// A8R8G8B8 and X8R8G8B8 lie in little-endian memory. For X8R8G8B8 the fourth byte carries no
// alpha; bind_textures hides it with a swizzle.
GlTextureFormat to_gl_texture_format(D3DFORMAT d3d) {
    switch (d3d) {
    case D3DFMT_R32F: return {GL_R32F, GL_RED, GL_FLOAT};
    case D3DFMT_G16R16F: return {GL_RG16F, GL_RG, GL_HALF_FLOAT};
    case D3DFMT_G16R16: return {GL_RG16, GL_RG, GL_UNSIGNED_SHORT};
    default: return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
    }
}

// A pixel centre exactly on an edge belongs to the shape on Direct3D's top and left edges; with
// the rows counted from the bottom, OpenGL's rule keeps the left edge but gives the top edge's
// centres to the shape above. So the picture also moves up by a sliver, less than the rasteriser's
// sub-pixel step can tell from a centre elsewhere: a shape placed on whole pixels (the interface's
// full-window pictures) then covers its top row, and not the row under its bottom edge. Textures
// are sampled where the picture was before the move, so filtering sees no difference.
constexpr float k_top_edge_sliver = 1.0f / 256.0f;  // pixels
// The same 1/256 as k_top_edge_sliver, written out for pasting into shader source. The two must
// change together, or textures would be sampled beside where the picture was.
constexpr const char* k_top_edge_sliver_text = "0.00390625";

// These values are the attribute slots themselves: program_for binds the shader names to them
// before linking, and open and draw use them to enable the arrays and set the pointers.
enum Attribute : GLuint { a_position, a_diffuse, a_specular, a_texcoord0, a_texcoord1 };

// Only the varyings the pixel stages read are passed on: every varying costs the software
// rasteriser per pixel.
std::string vertex_shader(const std::string& fragment_body) {
    std::string declarations = "#version 120\nuniform mat4 u_matrix;\nattribute vec3 a_position;\n";
    std::string body = "void main() {\n    gl_Position = u_matrix * vec4(a_position, 1.0);\n";
    for (const char* name : {"diffuse", "specular", "texcoord0", "texcoord1"}) {
        // Looking for the name in the text is enough, because the generated body mentions a
        // varying just where it reads it. fragment_shader makes the same test, so the varyings
        // declared on both sides agree when the program is linked.
        std::string varying = std::string("v_") + name;
        if (fragment_body.find(varying) == std::string::npos)
            continue;
        // The two texture coordinate names begin with t and have two components; the colours have
        // four.
        const char* type = name[0] == 't' ? "vec2" : "vec4";
        declarations += std::string("attribute ") + type + " a_" + name + ";\nvarying " + type + " " + varying + ";\n";
        body += "    " + varying + " = a_" + name + ";\n";
    }
    return declarations + body + "}\n";
}

// Where a program takes the diffuse colour and the texture factor from. The cheaper forms are
// exact: a colour equal at every vertex of an affine draw interpolates to itself, and x * 1.0 and
// x + 0.0 are x, so every form draws the same pixels; the compiler drops the constant operations.
std::string diffuse_name(ProgramVariant variant) {
    switch (variant.diffuse) {
    case DiffuseSource::uniform: return "u_diffuse";
    case DiffuseSource::white: return "vec4(1.0)";
    default: return "v_diffuse";
    }
}

// Writes one stage argument as GLSL: the register first, then the modifiers, with replication
// before complement. For example D3DTA_TEXTURE | D3DTA_COMPLEMENT gives "(1.0 - texel.rgb)" in a
// colour operation and "(1.0 - texel.a)" in an alpha operation. alpha_argument computes the same
// thing as a number and has to follow any change made here.
std::string argument(uint8_t selector, bool alpha, ProgramVariant variant) {
    std::string base;
    switch (selector & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE: base = diffuse_name(variant); break;
    case D3DTA_TEXTURE: base = "texel"; break;
    // A texture factor of zero is written as a constant, which lets the compiler fold the
    // operations that use it.
    case D3DTA_TFACTOR: base = variant.zero_factor ? "vec4(0.0)" : "u_tfactor"; break;
    case D3DTA_SPECULAR: base = "v_specular"; break;
    case D3DTA_TEMP: base = "temp"; break;
    default: base = "current"; break;
    }
    std::string value = (selector & D3DTA_ALPHAREPLICATE) || alpha ? base + ".aaa" : base + ".rgb";
    // The alpha operation needs a scalar, so this replaces the three-component form chosen above;
    // replication has no further effect there.
    if (alpha)
        value = base + ".a";
    if (selector & D3DTA_COMPLEMENT)
        value = "(1.0 - " + value + ")";
    return value;
}

// Writes a stage's operation as a GLSL expression. args[0] is the extra third argument, which just
// MULTIPLYADD and LERP read; the other two-argument operations use args[1] and args[2]. The result
// has no outer parentheses, which works because fragment_body places it as a whole constructor
// argument. constant_alpha evaluates the same operations and must be kept in step.
std::string operation(uint8_t op, const uint8_t (&args)[3], bool alpha, ProgramVariant variant) {
    std::string a0 = argument(args[0], alpha, variant), a1 = argument(args[1], alpha, variant),
                a2 = argument(args[2], alpha, variant);
    switch (op) {
    case D3DTOP_SELECTARG1: return a1;
    case D3DTOP_SELECTARG2: return a2;
    case D3DTOP_MODULATE: return a1 + " * " + a2;
    case D3DTOP_MODULATE2X: return "2.0 * " + a1 + " * " + a2;
    case D3DTOP_MODULATE4X: return "4.0 * " + a1 + " * " + a2;
    case D3DTOP_ADD: return a1 + " + " + a2;
    case D3DTOP_ADDSIGNED: return a1 + " + " + a2 + " - 0.5";
    case D3DTOP_ADDSIGNED2X: return "2.0 * (" + a1 + " + " + a2 + " - 0.5)";
    case D3DTOP_SUBTRACT: return a1 + " - " + a2;
    case D3DTOP_MULTIPLYADD: return a0 + " + " + a1 + " * " + a2;
    // Direct3D's LERP is arg0 * arg1 + (1 - arg0) * arg2, and mix(x, y, t) is x * (1 - t) + y * t,
    // hence the order a2, a1, a0.
    case D3DTOP_LERP: return "mix(" + a2 + ", " + a1 + ", " + a0 + ")";
    default: return alpha ? "current.a" : "current.rgb";  // operations this pipeline lacks keep the result
    }
}

// The body of the pixel program; fragment_shader adds the declarations it needs.
std::string fragment_body(const CombinerSetup& combiner, ProgramVariant variant) {
    // As in Direct3D, the first stage finds the diffuse colour in current. temp and texel start at
    // zero so that an argument naming them compiles even when no stage has set them.
    std::string text = "void main() {\n    vec4 current = " + diffuse_name(variant) +
                       ";\n    vec4 temp = vec4(0.0);\n    vec4 texel = vec4(0.0);\n";
    for (int stage = 0; stage < combiner.stage_count; ++stage) {
        const StageSetup& s = combiner.stages[stage];
        // A stage without a texture leaves texel as an earlier stage set it; constant_alpha
        // carries its value over in the same way.
        if (s.textured) {
            // Sampled where the picture was before the sliver moved it up (k_top_edge_sliver).
            const std::string coordinate = std::string("v_texcoord") + (s.texcoord_set == 1 ? "1" : "0");
            // dFdy is the change in the coordinate from one pixel row to the next one up. The
            // picture was moved up by 1/256 of a pixel, so the interpolated value belongs 1/256 of
            // a pixel lower, and adding that fraction of the change restores it.
            text += "    texel = texture2D(u_texture" + std::to_string(stage) + ", " + coordinate + " + " +
                    k_top_edge_sliver_text + " * dFdy(" + coordinate + "));\n";
        }
        // Colour and alpha are computed in a single assignment, so both expressions read current
        // as the previous stage left it. The clamp after each stage matters to the next one: 0.8 +
        // 0.8 must enter it as 1.0 and not as 1.6.
        text += "    current = clamp(vec4(" + operation(s.color_op, s.color_args, false, variant) + ", " +
                operation(s.alpha_op, s.alpha_args, true, variant) + "), 0.0, 1.0);\n";
    }
    text += "    gl_FragColor = current;\n}\n";
    return text;
}

// Puts the declarations in front of a body from fragment_body. Both colour uniforms are declared
// even if the body reads neither: the linker drops unused ones, their location becomes -1, and GL
// ignores values sent there. Samplers carry the stage number in their name, which program_for uses
// to tie them to texture units.
std::string fragment_shader(const CombinerSetup& combiner, const std::string& body) {
    std::string text = "#version 120\nuniform vec4 u_tfactor;\nuniform vec4 u_diffuse;\n";
    for (int stage = 0; stage < combiner.stage_count; ++stage)
        if (combiner.stages[stage].textured)
            text += "uniform sampler2D u_texture" + std::to_string(stage) + ";\n";
    // Each entry is a type, a space and a name. The type and the space take five characters, so
    // substr(5) leaves the bare name to look for.
    for (const char* varying : {"vec4 v_diffuse", "vec4 v_specular", "vec2 v_texcoord0", "vec2 v_texcoord1"})
        if (body.find(std::string(varying).substr(5)) != std::string::npos)
            text += std::string("varying ") + varying + ";\n";
    return text + body;
}

// Packs what the shader text depends on into ten bytes per stage, so a two-stage setup has a key
// of 20 bytes and setups with different stage counts cannot collide. A new stage field that
// changes the generated text must be added here, or two different setups would share one program.
std::string program_key(const CombinerSetup& combiner) {
    std::string key;
    for (int stage = 0; stage < combiner.stage_count; ++stage) {
        const StageSetup& s = combiner.stages[stage];
        const uint8_t bytes[] = {s.color_op, s.color_args[0], s.color_args[1], s.color_args[2], s.alpha_op,
                                 s.alpha_args[0], s.alpha_args[1], s.alpha_args[2], s.texcoord_set,
                                 uint8_t(s.textured)};
        // The length is passed explicitly because the bytes may include zeros, which would end a C
        // string early.
        key.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    return key;
}

// Compiles one shader and returns its name, which the caller has to delete. On failure the log and
// the whole source go to stderr and the name is still returned.
GLuint compile(GLenum kind, const std::string& source) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "direct3d stand-in: shader does not compile: %s\n%s\n", log, source.c_str());
    }
    return shader;
}

// What is known of the alpha inputs of a pixel program: a value the same at every pixel, or none.
struct AlphaInputs {
    // Filled in by source_alpha_is_one just when the chosen program variant has a constant diffuse
    // colour.
    std::optional<float> diffuse;
    std::optional<float> factor;
    std::array<std::optional<float>, 8> texel;  // per stage, when its texture is opaque
};

// The numeric counterpart of argument for the alpha channel. An empty result means the value may
// differ between pixels. D3DTA_ALPHAREPLICATE needs no handling, since the value is already the
// alpha.
std::optional<float> alpha_argument(uint8_t selector, std::optional<float> current,
                                    std::optional<float> texel, const AlphaInputs& in) {
    std::optional<float> value;
    switch (selector & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE:
        value = in.diffuse;
        break;
    case D3DTA_TEXTURE:
        value = texel;
        break;
    case D3DTA_TFACTOR:
        value = in.factor;
        break;
    // Specular alpha is not examined, so it counts as varying and leaves the value empty.
    case D3DTA_SPECULAR:
        break;
    case D3DTA_TEMP:  // never written: the programs keep it 0
        value = 0.0f;
        break;
    default:
        value = current;
        break;
    }
    if (value && (selector & D3DTA_COMPLEMENT))
        value = 1.0f - *value;
    return value;
}

// The alpha the pixel program of `combiner` gives every pixel, evaluated as the program does
// (fragment_body's alpha operations, each stage clamped); none when it depends on the pixel.
std::optional<float> constant_alpha(const CombinerSetup& combiner, const AlphaInputs& in) {
    // The same starting values as in the generated program: current is the diffuse colour, and
    // texel is zero until a textured stage sets it.
    std::optional<float> current = in.diffuse, texel = 0.0f;
    for (int stage = 0; stage < combiner.stage_count; ++stage) {
        const StageSetup& s = combiner.stages[stage];
        // An unknown texel also replaces a known one from an earlier stage, so a stale value
        // cannot pass for this stage's texture.
        if (s.textured)
            texel = in.texel[stage];
        auto arg = [&](int i) { return alpha_argument(s.alpha_args[i], current, texel, in); };
        std::optional<float> a0, a1, a2;
        // Fetches just what the operation reads and sets the rest to zero, so that the check after
        // this switch does not fail over an argument with no influence. SELECTARG1 with the
        // texture factor, for instance, is known even if its second argument is a varying colour.
        switch (s.alpha_op) {
        case D3DTOP_SELECTARG1:
            a1 = arg(1);
            a2 = 0.0f;
            a0 = 0.0f;
            break;
        case D3DTOP_SELECTARG2:
            a2 = arg(2);
            a1 = 0.0f;
            a0 = 0.0f;
            break;
        case D3DTOP_MULTIPLYADD:
        case D3DTOP_LERP:
            a0 = arg(0);
            a1 = arg(1);
            a2 = arg(2);
            break;
        // Operations not listed here come this way too, though they read none of these arguments.
        // An unknown argument then gives no answer, which costs a shortcut but no wrong pixels.
        default:
            a1 = arg(1);
            a2 = arg(2);
            a0 = 0.0f;
            break;
        }
        // The test does not look at the values: zero times an unknown is zero, yet it is reported
        // as unknown. Callers take an empty result as "may vary", so this errs towards keeping
        // blending on.
        if (!a0 || !a1 || !a2)
            return std::nullopt;
        float value;
        switch (s.alpha_op) {
        case D3DTOP_SELECTARG1:
            value = *a1;
            break;
        case D3DTOP_SELECTARG2:
            value = *a2;
            break;
        case D3DTOP_MODULATE:
            value = *a1 * *a2;
            break;
        case D3DTOP_MODULATE2X:
            value = 2.0f * *a1 * *a2;
            break;
        case D3DTOP_MODULATE4X:
            value = 4.0f * *a1 * *a2;
            break;
        case D3DTOP_ADD:
            value = *a1 + *a2;
            break;
        case D3DTOP_ADDSIGNED:
            value = *a1 + *a2 - 0.5f;
            break;
        case D3DTOP_ADDSIGNED2X:
            value = 2.0f * (*a1 + *a2 - 0.5f);
            break;
        case D3DTOP_SUBTRACT:
            value = *a1 - *a2;
            break;
        case D3DTOP_MULTIPLYADD:
            value = *a0 + *a1 * *a2;
            break;
        case D3DTOP_LERP:
            value = *a2 + (*a1 - *a2) * *a0;
            break;
        // Matches the last case of operation, where an operation that is not supported passes
        // current through.
        default:
            if (!current)
                return std::nullopt;
            value = *current;
            break;
        }
        // The clamp can turn a sum into a full alpha: ADD of an opaque texel and a factor alpha of
        // 128/255 gives about 1.502, which becomes exactly 1.0, just as in the program.
        current = std::clamp(value, 0.0f, 1.0f);
    }
    return current;
}

// Direct3D samples pixel centres at integer coordinates and keeps depth in 0..1; OpenGL samples
// at half-integers, keeps depth in -1..1 and counts rows from the bottom. Moving clip space by half
// a pixel and z' = 2z - w after Direct3D's transform makes both draw the same pixels; the sliver
// up keeps Direct3D's rule for centres on edges (k_top_edge_sliver).
D3DMATRIX pixel_centre_fix_up(const D3DVIEWPORT9& viewport) {
    // The matrix is applied after the projection with row vectors, so row 3 is multiplied by w and
    // its offsets survive the perspective division. Clip space is 2 units wide, so at a width of
    // 640 one pixel is 2/640 and the 1/640 here is half a pixel to the right. Width and Height are
    // divisors and must not be zero.
    D3DMATRIX f = identity_matrix();
    f.m[2][2] = 2.0f;
    f.m[3][0] = 1.0f / float(viewport.Width);
    // Half a pixel down less the sliver up: (-1 + 2/256) / Height comes to -0.5 + 0.00390625 =
    // -0.49609375 pixels, whatever the height.
    f.m[3][1] = (-1.0f + 2.0f * k_top_edge_sliver) / float(viewport.Height);
    // Together with the 2 in m[2][2] this makes z' = 2z - w: a depth of 0 becomes -w and a depth
    // of w stays w, the two ends of OpenGL's range.
    f.m[3][2] = -1.0f;
    return f;
}

// Runs call just when the wanted value differs from the cached one. The cache is written first
// because many of the lambdas read the new value back from m_cache. Both arguments must have the
// same type T, which is why callers convert to int.
template <class T, class F>
void update(T& cached, const T& wanted, F&& call) {
    if (cached != wanted) {
        cached = wanted;
        call();
    }
}

void enable(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

}  // namespace

// The queue is held by a shared_ptr because bind_textures hands it to each texture it uploads,
// together with the GL name. delete_released_textures empties it where the context is current.
OpenGlBackend::OpenGlBackend() : m_deletion_queue(std::make_shared<DeletionQueue>()) {}

// Tears down in reverse order of creation: textures and programs while the context is current,
// then the context, the window and the video subsystem. Each part is guarded by its own member, so
// this also cleans up after an open that failed halfway. A window supplied by the program is left
// alone.
OpenGlBackend::~OpenGlBackend() {
    if (m_context && make_current()) {
        delete_released_textures();
        for (auto& [_, family] : m_programs)
            for (const Program& program : family.variants)
                if (program.id != 0)
                    glDeleteProgram(program.id);
        SDL_GL_MakeCurrent(m_window, nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    }
    if (m_own_window && m_window)
        SDL_DestroyWindow(m_window);
    if (m_video_initialised)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Creates the context on the focus window, or on a hidden window of its own if there is none. The
// flags and handles are stored as soon as each step succeeds, so an early return leaves the
// destructor knowing what to undo.
HRESULT OpenGlBackend::open(HWND focus_window, const D3DPRESENT_PARAMETERS& parameters, BackBufferSize* size) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "direct3d stand-in: no video: %s\n", SDL_GetError());
        return D3DERR_NOTAVAILABLE;
    }
    m_video_initialised = true;
    // SDL uses these settings for windows and contexts created later, so they have to precede both
    // calls below.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (focus_window && focus_window->sdl_window) {
        m_window = focus_window->sdl_window;
    } else {
        // A back buffer size of zero means the caller left it open; a window still needs a size,
        // so 640 by 480 stands in.
        int width = parameters.BackBufferWidth ? int(parameters.BackBufferWidth) : 640;
        int height = parameters.BackBufferHeight ? int(parameters.BackBufferHeight) : 480;
        m_window = SDL_CreateWindow("direct3d", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        m_own_window = true;
    }
    if (!m_window) {
        std::fprintf(stderr, "direct3d stand-in: no window: %s\n", SDL_GetError());
        return D3DERR_NOTAVAILABLE;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        std::fprintf(stderr, "direct3d stand-in: no OpenGL context: %s\n", SDL_GetError());
        return D3DERR_NOTAVAILABLE;
    }
    // The thread that calls open becomes the render thread. An OpenGL context is current on one
    // thread at a time, so the other entry points compare against this before touching GL.
    m_render_thread = std::this_thread::get_id();
    // Rows of texels are handed over and read back without padding, and alignment 1 tells GL to
    // expect none.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The arrays are enabled once and stay so for the life of the context; draw merely sets their
    // pointers.
    for (GLuint attribute : {a_position, a_diffuse, a_specular, a_texcoord0, a_texcoord1})
        glEnableVertexAttribArray(attribute);
    return apply_size(parameters, size);
}

HRESULT OpenGlBackend::resize(const D3DPRESENT_PARAMETERS& parameters, BackBufferSize* size) {
    if (!on_render_thread() || !make_current())
        return D3DERR_INVALIDCALL;
    return apply_size(parameters, size);
}

// Brings the window to the requested mode and size, then reports what it really got. The size is
// read again after the request because the window system may not grant it, and m_width, m_height
// and the caller's size take the drawable's own numbers.
HRESULT OpenGlBackend::apply_size(const D3DPRESENT_PARAMETERS& parameters, BackBufferSize* size) {
    // The flag has to be read before the next call, which clears it when the window leaves full
    // screen.
    const bool leaving_full_screen = parameters.Windowed && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(m_window, parameters.Windowed ? 0 : SDL_WINDOW_FULLSCREEN);
    if (leaving_full_screen)
        restore_client_area();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    // A requested dimension of zero accepts the window's present one and does not cause a resize
    // by itself. With 0 by 600 requested on an 800 by 500 window, the width stays 800 and just the
    // height is changed.
    if ((parameters.BackBufferWidth && int(parameters.BackBufferWidth) != width) ||
        (parameters.BackBufferHeight && int(parameters.BackBufferHeight) != height)) {
        SDL_SetWindowSize(m_window, parameters.BackBufferWidth ? int(parameters.BackBufferWidth) : width,
                          parameters.BackBufferHeight ? int(parameters.BackBufferHeight) : height);
        SDL_GL_GetDrawableSize(m_window, &width, &height);
    }
    if (width <= 0 || height <= 0)
        return D3DERR_INVALIDCALL;
    m_width = size->width = uint32_t(width);
    m_height = size->height = uint32_t(height);
    // A back buffer without alpha must behave as if its alpha were 1, but the GL buffer was asked
    // for with alpha bits. clear therefore writes 1 there and apply_state keeps draws from
    // changing it.
    m_opaque_back_buffer = parameters.BackBufferFormat != D3DFMT_A8R8G8B8;
    // No real box has a width of -1, so the next viewport and scissor box are sent to GL even if
    // their numbers equal the old ones.
    m_cache.viewport = {-1, -1, -1, -1};
    m_cache.scissor_box = {-1, -1, -1, -1};
    return D3D_OK;
}

void OpenGlBackend::restore_client_area() {
    // A size the program gave its window while it was full screen is only stored by SDL, and the
    // window keeps the full-screen size when it leaves full screen: the back buffer of a windowed
    // reset, which takes the window's size, would then be the screen's.
    const auto* area = static_cast<const int32_t*>(SDL_GetWindowData(m_window, window::k_client_area_key));
    // The four values are used as x, y, width and height. Without a positive size there is nothing
    // to restore.
    if (area == nullptr || area[2] <= 0 || area[3] <= 0)
        return;
    SDL_SetWindowSize(m_window, area[2], area[3]);
    SDL_SetWindowPosition(m_window, area[0], area[1]);
}

bool OpenGlBackend::on_render_thread() const { return std::this_thread::get_id() == m_render_thread; }

// Asks SDL for a switch just when another context, or none, is current on this thread, so calling
// it at every entry point costs little.
bool OpenGlBackend::make_current() {
    if (SDL_GL_GetCurrentContext() == m_context)
        return true;
    return SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context)) == 0;
}

// Deletes the GL textures whose names were put in the queue. The context must be current, so
// callers go through make_current first.
void OpenGlBackend::delete_released_textures() {
    for (uint32_t name : m_deletion_queue->take()) {
        glDeleteTextures(1, &name);
        // Deleting a bound texture sets its binding back to 0, and GL may hand out the same name
        // again. A stale cache entry would make that new texture look bound already, and its bind
        // would be skipped.
        for (auto& bound : m_cache.textures)
            if (bound == name)
                bound = 0;
    }
}

HRESULT OpenGlBackend::set_render_target(const SurfaceResource& target) {
    // Drawing into textures is not wired to OpenGL: nothing in the program renders to a texture.
    m_drawing_to_back_buffer = target.kind == SurfaceKind::back_buffer;
    return D3D_OK;
}

// Turns a box counted from the top into GL's corner counted from the bottom. With a height of 480,
// a box from row 10 to row 110 starts at 480 - 110 = 370 and is 100 high.
void OpenGlBackend::apply_scissor_box(const RECT& box) {
    std::array<int, 4> wanted{box.left, int(m_height) - box.bottom, box.right - box.left, box.bottom - box.top};
    update(m_cache.scissor_box, wanted, [&] { glScissor(wanted[0], wanted[1], wanted[2], wanted[3]); });
}

// Clears each box in turn by using it as the scissor; an empty list of boxes clears nothing.
// Clearing while a texture is the render target is accepted and has no effect.
HRESULT OpenGlBackend::clear(StateTracker& state, const std::vector<RECT>& boxes, DWORD flags, D3DCOLOR color,
                             float z, DWORD stencil) {
    if (!on_render_thread() || !make_current())
        return D3DERR_INVALIDCALL;
    if (!m_drawing_to_back_buffer)
        return D3D_OK;
    delete_released_textures();
    // Clear ignores the write masks; they come back from the tracker at the next draw.
    GLbitfield bits = 0;
    if (flags & D3DCLEAR_TARGET) {
        // Sent without comparing, and recorded by hand so that apply_state sees the difference
        // when it restores the program's own mask.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        m_cache.color_mask = {1, 1, 1, 1};
        D3DCOLORVALUE c = color_value(color);
        glClearColor(c.r, c.g, c.b, m_opaque_back_buffer ? 1.0f : c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_ZBUFFER) {
        update(m_cache.depth_mask, 1, [] { glDepthMask(GL_TRUE); });
        glClearDepth(z);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_STENCIL) {
        // The stencil write mask has no cached copy. apply_state sends it whenever the stencil
        // group is dirty, so marking that group below is enough to bring it back.
        glStencilMask(0xFFFFFFFFu);
        glClearStencil(GLint(stencil));
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    // glClear ignores the viewport but obeys the scissor, so the test has to be on for the boxes
    // to limit it.
    update(m_cache.scissor_test, 1, [] { glEnable(GL_SCISSOR_TEST); });
    for (const RECT& box : boxes) {
        apply_scissor_box(box);
        glClear(bits);
    }
    // The scissor is in this list because the last cleared box, and the enabled test, are still
    // set in GL.
    state.mark_dirty(k_dirty_color_mask | k_dirty_depth | k_dirty_stencil | k_dirty_scissor);
    return D3D_OK;
}

// Sends the groups marked dirty, and within them mostly just values that differ from m_cache. draw
// calls this first on each draw. Flags for the transform, stages and textures are left set,
// because draw handles and clears those itself.
void OpenGlBackend::apply_state(StateTracker& state) {
    uint32_t dirty = state.dirty();
    auto rs = [&](DWORD id) { return state.render_state(id); };
    if (dirty & k_dirty_depth) {
        // Any value but D3DZB_FALSE turns the test on, so D3DZB_USEW is treated like ordinary
        // depth testing.
        update(m_cache.depth_test, int(rs(D3DRS_ZENABLE) != D3DZB_FALSE), [&] { enable(GL_DEPTH_TEST, m_cache.depth_test); });
        update(m_cache.depth_mask, int(rs(D3DRS_ZWRITEENABLE) != 0), [&] { glDepthMask(m_cache.depth_mask ? GL_TRUE : GL_FALSE); });
        update(m_cache.depth_function, int(to_gl_compare(rs(D3DRS_ZFUNC))), [&] { glDepthFunc(GLenum(m_cache.depth_function)); });
    }
    if (dirty & k_dirty_stencil) {
        update(m_cache.stencil_test, int(rs(D3DRS_STENCILENABLE) != 0), [&] { enable(GL_STENCIL_TEST, m_cache.stencil_test); });
        glStencilFunc(to_gl_compare(rs(D3DRS_STENCILFUNC)), GLint(rs(D3DRS_STENCILREF)), rs(D3DRS_STENCILMASK));
        glStencilOp(to_gl_stencil_op(rs(D3DRS_STENCILFAIL)), to_gl_stencil_op(rs(D3DRS_STENCILZFAIL)),
                    to_gl_stencil_op(rs(D3DRS_STENCILPASS)));
        glStencilMask(rs(D3DRS_STENCILWRITEMASK));
    }
    if (dirty & k_dirty_raster) {
        DWORD cull = rs(D3DRS_CULLMODE);
        // With D3DCULL_NONE the test goes off and the cached face is left as it is, since GL does
        // not consult it then.
        update(m_cache.cull, int(cull == D3DCULL_CW || cull == D3DCULL_CCW), [&] { enable(GL_CULL_FACE, m_cache.cull); });
        // Both see the picture the same way up (OpenGL's counter-clockwise front faces are what
        // Direct3D calls counter-clockwise on screen), so Direct3D's culled winding is GL's front.
        if (m_cache.cull)
            update(m_cache.cull_face, int(cull == D3DCULL_CCW ? GL_FRONT : GL_BACK), [&] { glCullFace(GLenum(m_cache.cull_face)); });
        update(m_cache.polygon_mode, int(to_gl_polygon_mode(rs(D3DRS_FILLMODE))),
               [&] { glPolygonMode(GL_FRONT_AND_BACK, GLenum(m_cache.polygon_mode)); });
        update(m_cache.dither, int(rs(D3DRS_DITHERENABLE) != 0), [&] { enable(GL_DITHER, m_cache.dither); });
    }
    if (dirty & k_dirty_blend) {
        // Whether blending is on is decided per draw (apply_blend_enable).
        int source = int(to_gl_blend(rs(D3DRS_SRCBLEND))), destination = int(to_gl_blend(rs(D3DRS_DESTBLEND)));
        // One GL call sets both factors, so they are compared as a pair; update handles a single
        // value.
        if (m_cache.blend_source != source || m_cache.blend_destination != destination) {
            m_cache.blend_source = source;
            m_cache.blend_destination = destination;
            glBlendFunc(GLenum(source), GLenum(destination));
        }
        update(m_cache.blend_equation, int(to_gl_blend_equation(rs(D3DRS_BLENDOP))),
               [&] { glBlendEquation(GLenum(m_cache.blend_equation)); });
    }
    if (dirty & k_dirty_color_mask) {
        DWORD mask = rs(D3DRS_COLORWRITEENABLE);
        // Alpha writes are masked out for a back buffer without alpha. The 1 written by clear then
        // stays, and a D3DBLEND_DESTALPHA factor reads it as 1.
        std::array<int, 4> wanted{int((mask & D3DCOLORWRITEENABLE_RED) != 0), int((mask & D3DCOLORWRITEENABLE_GREEN) != 0),
                                  int((mask & D3DCOLORWRITEENABLE_BLUE) != 0),
                                  int((mask & D3DCOLORWRITEENABLE_ALPHA) != 0 && !m_opaque_back_buffer)};
        update(m_cache.color_mask, wanted, [&] { glColorMask(wanted[0], wanted[1], wanted[2], wanted[3]); });
    }
    if (dirty & k_dirty_scissor) {
        update(m_cache.scissor_test, int(rs(D3DRS_SCISSORTESTENABLE) != 0), [&] { enable(GL_SCISSOR_TEST, m_cache.scissor_test); });
        const RECT& s = state.scissor();
        // Limits the box to the back buffer and then makes sure no side is negative, since
        // glScissor rejects a negative size and would keep the old box. With a width of 640, a box
        // from 700 to 900 gets right = 640, then right = 700, so its width is 0 and nothing is
        // drawn.
        RECT clamped{std::max(s.left, 0), std::max(s.top, 0), std::min(s.right, int32_t(m_width)),
                     std::min(s.bottom, int32_t(m_height))};
        if (clamped.right < clamped.left)
            clamped.right = clamped.left;
        if (clamped.bottom < clamped.top)
            clamped.bottom = clamped.top;
        apply_scissor_box(clamped);
    }
    if (dirty & k_dirty_viewport) {
        const D3DVIEWPORT9& v = state.viewport();
        // Flipped like the scissor box: with a back buffer 480 high, a viewport at Y 0 with height
        // 400 starts at row 80 from the bottom.
        std::array<int, 4> wanted{int(v.X), int(m_height) - int(v.Y + v.Height), int(v.Width), int(v.Height)};
        update(m_cache.viewport, wanted, [&] { glViewport(wanted[0], wanted[1], wanted[2], wanted[3]); });
        // The projection fix-up spreads depth over -1..1, and this maps it onto MinZ..MaxZ, so the
        // stored depth matches Direct3D's.
        glDepthRange(v.MinZ, v.MaxZ);
    }
    state.clear_dirty(k_dirty_depth | k_dirty_stencil | k_dirty_raster | k_dirty_blend | k_dirty_color_mask |
                      k_dirty_scissor | k_dirty_viewport);
}

// GL's texture calls act on the active unit, so this must come before a bind or an upload meant
// for a given stage.
void OpenGlBackend::set_active_unit(int unit) {
    update(m_cache.active_unit, unit, [&] { glActiveTexture(GL_TEXTURE0 + GLenum(unit)); });
}

// texel_centres: every pixel of the draw samples a texel centre, where point and linear filtering
// read the same texel; point sampling then does the work for a quarter of the reads.
void OpenGlBackend::apply_sampler(StateTracker& state, DWORD sampler, TextureResource& texture,
                                  bool texel_centres) {
    // In OpenGL 2.1 wrapping and filtering belong to the texture object and not to the unit, so
    // the last values sent are kept with the texture. The calls below change whatever is bound to
    // the active unit, so the texture has to be bound there already.
    std::vector<uint32_t>& applied = texture.applied_sampler_state();
    auto filter = [&](DWORD type) {
        return texel_centres ? DWORD(D3DTEXF_POINT) : state.sampler_state(sampler, type);
    };
    const DWORD wanted[] = {state.sampler_state(sampler, D3DSAMP_ADDRESSU),
                            state.sampler_state(sampler, D3DSAMP_ADDRESSV),
                            state.sampler_state(sampler, D3DSAMP_BORDERCOLOR), filter(D3DSAMP_MAGFILTER),
                            filter(D3DSAMP_MINFILTER)};
    // The size is compared first because a new texture has an empty list, and std::equal over an
    // empty range would report a match.
    if (applied.size() == std::size(wanted) && std::equal(applied.begin(), applied.end(), wanted))
        return;
    applied.assign(std::begin(wanted), std::end(wanted));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(to_gl_address(wanted[0])));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(to_gl_address(wanted[1])));
    D3DCOLORVALUE border = color_value(wanted[2]);
    const float border_rgba[] = {border.r, border.g, border.b, border.a};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border_rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(to_gl_filter(wanted[3])));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(to_gl_filter(wanted[4])));
}

// Whether every pixel of an affine draw samples coordinate set `set` of `texture` at a texel
// centre: texels map one to one onto pixels, so each vertex lies the same distance from its texel
// position, and that distance is half a texel off a whole number (Direct3D's pixel centres are
// whole numbers, its texel centres halves). Within a small fraction of a texel, well inside the
// texel a point sample picks.
bool OpenGlBackend::samples_texel_centres(const D3DVIEWPORT9& viewport, const DrawBatch& batch, int set,
                                          const TextureResource& texture) const {
    constexpr double k_tolerance = 1.0 / 1024;
    // The positions below are not divided by w, so they hold just when w is 1 at every vertex.
    if (!m_affine || batch.vertices.empty())
        return false;
    // Uses the matrix without the half-pixel fix-up, because the comparison is made in Direct3D's
    // pixel coordinates.
    const D3DMATRIX& m = m_world_view_projection;
    double first_x = 0, first_y = 0;
    for (std::size_t i = 0; i < batch.vertices.size(); ++i) {
        const DrawVertex& v = batch.vertices[i];
        const double x = v.position[0], y = v.position[1], z = v.position[2];
        const double clip_x = x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0];
        const double clip_y = x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1];
        // Maps clip space to pixels: for a viewport 640 wide at X 0, clip -1 is pixel 0 and clip 1
        // is pixel 640. The y line runs the other way because clip space points up and rows count
        // down.
        const double pixel_x = viewport.X + (clip_x + 1.0) * viewport.Width / 2.0;
        const double pixel_y = viewport.Y + (1.0 - clip_y) * viewport.Height / 2.0;
        // For a 256-texel picture drawn from pixel -0.5 to 255.5, u = 0 gives 0 + 0.5 and u = 1
        // gives 256 - 255.5, so both offsets are 0.5 and the test passes. Drawn from 0 to 256 both
        // offsets are 0: pixels fall on texel borders, and filtering has to stay as set.
        const double offset_x = double(v.texcoord[set][0]) * texture.width() - pixel_x;
        const double offset_y = double(v.texcoord[set][1]) * texture.height() - pixel_y;
        if (i == 0) {
            first_x = offset_x;
            first_y = offset_y;
            // Subtracting the floor leaves a fraction from 0 up to 1 for negative offsets as well:
            // -3.5 has floor -4 and fraction 0.5.
            if (std::abs(offset_x - std::floor(offset_x) - 0.5) > k_tolerance ||
                std::abs(offset_y - std::floor(offset_y) - 0.5) > k_tolerance)
                return false;
        } else if (std::abs(offset_x - first_x) > k_tolerance || std::abs(offset_y - first_y) > k_tolerance) {
            // Checking the vertices is enough: in an affine draw texel and pixel positions both
            // change linearly across a triangle, so a distance equal at the corners is equal
            // inside.
            return false;
        }
    }
    return true;
}

// Uploads, binds and sets the sampler for each textured stage. It has to run before
// apply_blend_enable, which relies on the GL name and the opaque flag recorded here. A stage
// marked textured must have a texture set, since the pointer is followed directly.
void OpenGlBackend::bind_textures(StateTracker& state, const CombinerSetup& combiner,
                                  const DrawBatch& batch) {
    for (int stage = 0; stage < combiner.stage_count; ++stage) {
        if (!combiner.stages[stage].textured)
            continue;
        TextureResource& texture = *state.texture(DWORD(stage));
        set_active_unit(stage);
        texture.upload_if_changed([&](const uint8_t* pixels) {
            GlTextureFormat format = to_gl_texture_format(texture.format());
            GLuint name = texture.backend_name();
            // The first upload creates the GL texture with its storage; later ones replace the
            // texels in place, which relies on size and format staying the same for the life of
            // the texture.
            if (name == 0) {
                glGenTextures(1, &name);
                glBindTexture(GL_TEXTURE_2D, name);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);  // one level, or it samples black
                // The fourth byte of X8R8G8B8 holds nothing meaningful, so sampling returns alpha
                // 1 in its place.
                if (texture.format() == D3DFMT_X8R8G8B8)
                    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
                glTexImage2D(GL_TEXTURE_2D, 0, format.internal_format, GLsizei(texture.width()),
                             GLsizei(texture.height()), 0, format.format, format.type, pixels);
                texture.set_backend_name(name, m_deletion_queue);
                // A new GL texture starts with GL's default wrapping and filtering, so remembered
                // settings would be wrong; an empty list makes apply_sampler send them.
                texture.applied_sampler_state().clear();
            } else {
                glBindTexture(GL_TEXTURE_2D, name);
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(texture.width()), GLsizei(texture.height()),
                                format.format, format.type, pixels);
            }
            // The upload binds the texture without going through update, so the cache is told
            // here.
            m_cache.textures[stage] = name;
            bool opaque = true;
            // A8R8G8B8 has to be scanned for its alpha, the fourth byte of each texel, and the
            // scan stops at the first one below 0xFF. X8R8G8B8 reads as 1 through the swizzle, and
            // GL supplies alpha 1 for the red and red-green formats.
            if (texture.format() == D3DFMT_A8R8G8B8) {
                const std::size_t count = std::size_t(texture.width()) * texture.height();
                for (std::size_t i = 0; i < count && opaque; ++i)
                    opaque = pixels[4 * i + 3] == 0xFF;
            }
            texture.set_uploaded_opaque(opaque);
        });
        if (texture.backend_name() == 0)
            continue;  // locked before its first upload: nothing to draw with yet
        update(m_cache.textures[stage], texture.backend_name(), [&] { glBindTexture(GL_TEXTURE_2D, texture.backend_name()); });
        // Any set other than 1 counts as set 0, the same rule as in fragment_body, so the
        // coordinates tested are the ones the program samples with.
        const int set = combiner.stages[stage].texcoord_set == 1 ? 1 : 0;
        apply_sampler(state, DWORD(stage), texture,
                      samples_texel_centres(state.viewport(), batch, set, texture));
    }
}

// Whether the pixel program gives alpha 1 at every pixel of this draw.
bool OpenGlBackend::source_alpha_is_one(const StateTracker& state, const DrawBatch& batch,
                                        ProgramVariant variant) const {
    // Gathers what is known about this draw and lets constant_alpha work through the stages.
    // bind_textures and variant_for must already have run for the same draw.
    AlphaInputs in;
    // A variant other than varying means variant_for found the same colour at each vertex, so the
    // first vertex speaks for the whole batch.
    if (variant.diffuse != DiffuseSource::varying)
        in.diffuse = batch.vertices.front().diffuse[3];
    // The factor is packed as ARGB with alpha in the top byte: 0x80FFFFFF gives 128/255, about
    // 0.502.
    in.factor = ((state.render_state(D3DRS_TEXTUREFACTOR) >> 24) & 0xFF) / 255.0f;
    for (int stage = 0; stage < m_current_combiner.stage_count; ++stage) {
        if (!m_current_combiner.stages[stage].textured)
            continue;
        const TextureResource* texture = state.texture(DWORD(stage)).get();
        if (texture && texture->backend_name() != 0 && texture->uploaded_opaque())
            in.texel[stage] = 1.0f;
    }
    const std::optional<float> alpha = constant_alpha(m_current_combiner, in);
    // An exact comparison is intended: 255/255 is exactly 1, and a value just below 1 still lets
    // some of the background through.
    return alpha && *alpha == 1.0f;
}

// Blending that keeps the source whole where its alpha is 1 (source alpha over inverse source
// alpha, or one over zero) is left off for draws whose alpha is 1 everywhere: the same pixels
// without reading the back buffer.
void OpenGlBackend::apply_blend_enable(const StateTracker& state, const DrawBatch& batch,
                                       ProgramVariant variant) {
    // Decided on each draw and not from dirty flags, because the answer depends on the vertices
    // and on texture contents as well as on render state.
    bool blend = state.render_state(D3DRS_ALPHABLENDENABLE) != 0;
    if (blend && state.render_state(D3DRS_BLENDOP) == D3DBLENDOP_ADD) {
        const DWORD source = state.render_state(D3DRS_SRCBLEND),
                    destination = state.render_state(D3DRS_DESTBLEND);
        const bool replaces_when_opaque =
            (source == D3DBLEND_SRCALPHA || source == D3DBLEND_ONE) &&
            (destination == D3DBLEND_INVSRCALPHA || destination == D3DBLEND_ZERO);
        // One over zero replaces the destination whatever the alpha is, so it is tested first and
        // avoids the work of source_alpha_is_one. The other pairs need alpha 1: source * 1 +
        // destination * (1 - 1) is the source alone.
        if (replaces_when_opaque && ((source == D3DBLEND_ONE && destination == D3DBLEND_ZERO) ||
                                     source_alpha_is_one(state, batch, variant)))
            blend = false;
    }
    update(m_cache.blend, int(blend), [&] { enable(GL_BLEND, m_cache.blend); });
}

// Finds or creates the entry for a combiner setup without compiling anything; program_for does
// that on first use. draw keeps pointers into the returned family between calls, so entries must
// stay at their address and must not be erased while in use.
OpenGlBackend::ProgramFamily& OpenGlBackend::family_for(const CombinerSetup& combiner) {
    std::string key = program_key(combiner);
    auto found = m_programs.find(key);
    if (found != m_programs.end())
        return found->second;
    ProgramFamily family;
    // This text is generated to find out what the setup reads and is then thrown away. With that
    // known, variant_for can skip checks that could not change the program.
    const std::string body = fragment_body(combiner, ProgramVariant{});
    family.reads_diffuse = body.find("v_diffuse") != std::string::npos;
    family.reads_factor = body.find("u_tfactor") != std::string::npos;
    return m_programs.emplace(std::move(key), family).first->second;
}

// Picks the cheapest program form that still gives the same pixels. A factor the setup does not
// read is left out of the choice, since it would just compile the same program twice.
ProgramVariant OpenGlBackend::variant_for(const StateTracker& state, const DrawBatch& batch) const {
    ProgramVariant variant;
    variant.zero_factor = m_current_family->reads_factor && state.render_state(D3DRS_TEXTUREFACTOR) == 0;
    // Under a perspective transformation the rasteriser interpolates colour / w, which need not
    // give back the colour exactly; with w = 1 everywhere a constant interpolates to itself.
    if (!m_current_family->reads_diffuse || !m_affine || batch.vertices.empty())
        return variant;
    const float* first = batch.vertices.front().diffuse;
    // Compares bytes and not numbers, so 0.0 and -0.0 count as different; that merely keeps the
    // interpolated form.
    for (const DrawVertex& v : batch.vertices)
        if (std::memcmp(v.diffuse, first, sizeof v.diffuse) != 0)
            return variant;
    const bool white = std::all_of(first, first + 4, [](float c) { return c == 1.0f; });
    variant.diffuse = white ? DiffuseSource::white : DiffuseSource::uniform;
    return variant;
}

// Returns the compiled program for a variant of the current family, building it on first use; an
// id of 0 marks a slot not built yet. m_current_family and m_current_combiner must belong
// together, since the slot comes from one and the source from the other.
OpenGlBackend::Program& OpenGlBackend::program_for(ProgramVariant variant) {
    Program& program = m_current_family->variants[variant.index()];
    if (program.id != 0)
        return program;
    program.id = glCreateProgram();
    std::string body = fragment_body(m_current_combiner, variant);
    GLuint vertex = compile(GL_VERTEX_SHADER, vertex_shader(body));
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragment_shader(m_current_combiner, body));
    glAttachShader(program.id, vertex);
    glAttachShader(program.id, fragment);
    // Attribute slots take effect at linking, so they are bound before it. Names the shader does
    // not declare do no harm.
    glBindAttribLocation(program.id, a_position, "a_position");
    glBindAttribLocation(program.id, a_diffuse, "a_diffuse");
    glBindAttribLocation(program.id, a_specular, "a_specular");
    glBindAttribLocation(program.id, a_texcoord0, "a_texcoord0");
    glBindAttribLocation(program.id, a_texcoord1, "a_texcoord1");
    glLinkProgram(program.id);
    // An attached shader is just marked for deletion and lives until its program is deleted, so
    // nothing has to keep these names.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    // A uniform the compiler dropped has location -1. GL ignores values sent there, so draw can
    // send the matrix and the factor without a check.
    program.tfactor = glGetUniformLocation(program.id, "u_tfactor");
    program.matrix = glGetUniformLocation(program.id, "u_matrix");
    program.diffuse = glGetUniformLocation(program.id, "u_diffuse");
    // glUniform1i writes to the program in use, so the new one is made current first and the cache
    // is told. The sampler numbers are stored in the program and need setting just once.
    glUseProgram(program.id);
    m_cache.program = program.id;
    for (int stage = 0; stage < m_current_combiner.stage_count; ++stage) {
        GLint sampler = glGetUniformLocation(program.id, ("u_texture" + std::to_string(stage)).c_str());
        if (sampler >= 0)
            glUniform1i(sampler, stage);
    }
    return program;
}

// The order of the steps matters: uploading textures tells whether they are opaque, the variant
// tells whether the diffuse colour is constant, and the blend decision needs both. The program
// comes after the variant, and uniforms go to the program in use.
HRESULT OpenGlBackend::draw(StateTracker& state, const DrawBatch& batch) {
    if (!on_render_thread() || !make_current())
        return D3DERR_INVALIDCALL;
    delete_released_textures();
    apply_state(state);
    // Uniforms are the program's own: a program switch sends them all again.
    bool send_uniforms = (state.dirty() & k_dirty_transform) != 0;
    if (send_uniforms) {
        m_world_view_projection = state.world_view_projection();
        // The fix-up stands on the right because row vectors meet it last. It depends on the
        // viewport, so a viewport change has to raise the transform flag for this product to be
        // rebuilt.
        m_matrix = multiply(m_world_view_projection, pixel_centre_fix_up(state.viewport()));
        // A last column of 0, 0, 0, 1 gives w = 1 for any position, which is what variant_for and
        // samples_texel_centres rely on.
        m_affine = m_matrix.m[0][3] == 0 && m_matrix.m[1][3] == 0 && m_matrix.m[2][3] == 0 &&
                   m_matrix.m[3][3] == 1;
    }
    if (state.dirty() & (k_dirty_stages | k_dirty_textures) || !m_current_family) {
        m_current_combiner = state.combiner();
        // The key is built and looked up just when stages or textures changed, or at the first
        // draw; otherwise the pointer from the last draw is reused.
        m_current_family = &family_for(m_current_combiner);
        state.clear_dirty(k_dirty_stages | k_dirty_textures);
        send_uniforms = true;  // the texture factor is among the stages' state
    }
    bind_textures(state, m_current_combiner, batch);
    const ProgramVariant variant = variant_for(state, batch);
    apply_blend_enable(state, batch, variant);
    Program& program = program_for(variant);
    // Compares addresses, so returning to a program used earlier also sends the uniforms again:
    // they may have changed while another program was in use.
    send_uniforms |= &program != m_current_program;
    m_current_program = &program;
    update(m_cache.program, program.id, [&] { glUseProgram(program.id); });
    if (send_uniforms) {
        // No transpose is needed. Direct3D's matrix, stored by rows for row vectors, has the same
        // memory layout as GL's matrix stored by columns for column vectors, so the translation in
        // row 3 becomes the fourth column.
        glUniformMatrix4fv(program.matrix, 1, GL_FALSE, &m_matrix.m[0][0]);
        D3DCOLORVALUE factor = color_value(state.render_state(D3DRS_TEXTUREFACTOR));
        glUniform4f(program.tfactor, factor.r, factor.g, factor.b, factor.a);
        state.clear_dirty(k_dirty_transform);
    }
    // The uniform exists in the constant-colour variant alone. Its last value is remembered per
    // program, because GL keeps uniforms per program too, and it is sent again just when the
    // colour changes.
    if (program.diffuse >= 0 && !std::equal(program.diffuse_value.begin(), program.diffuse_value.end(),
                                            batch.vertices.front().diffuse)) {
        std::copy_n(batch.vertices.front().diffuse, 4, program.diffuse_value.begin());
        glUniform4fv(program.diffuse, 1, program.diffuse_value.data());
    }
    // These are pointers into the batch's own memory and not into a GL buffer. GL reads them
    // during the draw call below, and they are set again on each draw because the next batch may
    // lie elsewhere.
    const DrawVertex* v = batch.vertices.data();
    GLsizei stride = sizeof(DrawVertex);
    glVertexAttribPointer(a_position, 3, GL_FLOAT, GL_FALSE, stride, v->position);
    glVertexAttribPointer(a_diffuse, 4, GL_FLOAT, GL_FALSE, stride, v->diffuse);
    glVertexAttribPointer(a_specular, 4, GL_FLOAT, GL_FALSE, stride, v->specular);
    glVertexAttribPointer(a_texcoord0, 2, GL_FLOAT, GL_FALSE, stride, v->texcoord[0]);
    glVertexAttribPointer(a_texcoord1, 2, GL_FLOAT, GL_FALSE, stride, v->texcoord[1]);
    // element_count is the number of vertices, or of indices when there are any, and not the
    // number of primitives: two separate triangles make 6.
    if (batch.indices.empty())
        glDrawArrays(to_gl_primitive(batch.type), 0, GLsizei(batch.element_count));
    else
        glDrawElements(to_gl_primitive(batch.type), GLsizei(batch.element_count), GL_UNSIGNED_INT, batch.indices.data());
    return D3D_OK;
}

HRESULT OpenGlBackend::present(UINT interval) {
    if (!on_render_thread() || !make_current())
        return D3DERR_INVALIDCALL;
    delete_released_textures();
    // Only the immediate interval turns waiting off; the others, including
    // D3DPRESENT_INTERVAL_TWO, wait for one refresh.
    int wanted = interval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1;
    update(m_swap_interval, wanted, [&] { SDL_GL_SetSwapInterval(wanted); });
    SDL_GL_SwapWindow(m_window);
    return D3D_OK;
}

// Returns an empty image on the wrong thread, without a context, or while a texture is the render
// target. It must be called before present, as the back buffer's contents are undefined after a
// swap.
Image OpenGlBackend::read_back() {
    if (!on_render_thread() || !make_current() || !m_drawing_to_back_buffer)
        return Image{};
    return read_opengl_back_buffer(m_width, m_height);
}

// Reads the back buffer of whichever context is current into an image with the top row first and
// four bytes per pixel in BGRA order. With no current context the image comes back empty.
Image read_opengl_back_buffer(uint32_t width, uint32_t height) {
    Image image;
    if (SDL_GL_GetCurrentContext() == nullptr)
        return image;
    image.width = width;
    image.height = height;
    // Widening the width first keeps the product from overflowing 32 bits.
    image.bgra.resize(std::size_t(width) * height * 4);
    glFinish();
    glReadBuffer(GL_BACK);
    // GL fills a separate buffer, which the loop copies in reverse row order: with a height of
    // 480, image row 0 comes from row 479.
    std::vector<uint8_t> rows(image.bgra.size());
    glReadPixels(0, 0, GLsizei(width), GLsizei(height), GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    std::size_t row_bytes = std::size_t(width) * 4;
    for (uint32_t y = 0; y < height; ++y)  // OpenGL's first row is the bottom one
        std::memcpy(&image.bgra[y * row_bytes], &rows[(height - 1 - y) * row_bytes], row_bytes);
    return image;
}

}  // namespace platform::direct3d9
