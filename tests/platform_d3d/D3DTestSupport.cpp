/*
 * Opens a headless Direct3D device for a test, draws simple shapes on it and compares the picture
 * read back with an expected one. A test calls open first, which selects the backend and creates
 * the device with a pixel projection; the drawing helpers then work on that device, and TearDown
 * releases it. A picture that differs is saved as PNG, and the failure message names its path.
 */
#include "D3DTestSupport.h"

#include <SDL2/SDL.h>
#include <png.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/MesaLeakSuppressions.h"

namespace d3d_test {

namespace {

// Keeps SDL's video and its OpenGL library loaded until the process ends, so that the driver is not
// unloaded and reloaded by every test (and its frames keep their names for the leak checker).
void hold_video_for_the_process() {
    // The static's initialiser runs once per process, however many tests open a device. No
    // matching quit follows here, which keeps SDL's use count above zero.
    static bool held = [] {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_GL_LoadLibrary(nullptr);
        return true;
    }();
    (void)held;
}

}  // namespace

// The assertions leave only this function when they fail, so m_device may still be null
// afterwards; TearDown allows for that.
void DeviceFixture::open(Backend backend, UINT width, UINT height) {
    // Machines with a GPU render like CI: Mesa's software rasteriser.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    // The final 0 keeps a value already set in the environment, so another driver can be chosen
    // from outside. Both variables must be in place before SDL starts its video on the next line.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    hold_video_for_the_process();
    // Selected before Direct3DCreate9, so that the objects made below belong to this backend.
    select_backend(backend);
    recorder().reset_script();
    m_width = width;
    m_height = height;
    m_d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(m_d3d, nullptr);
    D3DPRESENT_PARAMETERS parameters;
    parameters.BackBufferWidth = width;
    parameters.BackBufferHeight = height;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.Windowed = TRUE;
    parameters.EnableAutoDepthStencil = TRUE;
    parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    ASSERT_EQ(m_d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED,
                                  &parameters, &m_device),
              D3D_OK);
    D3DMATRIX projection;  // pixels to clip space, y down, like the program's orthographic projection
    // With a width of 16, x = 0 maps to -1, x = 4 to 4 * 2 / 16 - 1 = -0.5 and x = 16 to 1. The y
    // scale is negative, so y = 0 is the top edge at 1 and y = height the bottom at -1.
    projection.m[0][0] = 2.0f / float(width);
    projection.m[1][1] = -2.0f / float(height);
    projection.m[2][2] = 1.0f;
    projection.m[3][0] = -1.0f;
    projection.m[3][1] = 1.0f;
    projection.m[3][3] = 1.0f;
    m_device->SetTransform(D3DTS_VIEW, &projection);
    m_device->SetFVF(k_vertex_fvf);
}

// The device goes before the object that created it, and the null checks cover an open that
// stopped early. OpenGL is selected again so that a test's choice of backend does not reach the
// next one.
void DeviceFixture::TearDown() {
    if (m_device)
        m_device->Release();
    if (m_d3d)
        m_d3d->Release();
    select_backend(Backend::opengl);
}

void DeviceFixture::draw_quad(float left, float top, float right, float bottom, uint32_t color) {
    // The corners run clockwise on screen, as do both triangles, so the default culling keeps
    // them. Pixel centres lie on whole numbers: edges at 1.5 and 5.5 cover pixels 2 to 5.
    const Vertex vertices[] = {{left, top, 0, color, 0, 0},
                               {right, top, 0, color, 1, 0},
                               {right, bottom, 0, color, 1, 1},
                               {left, bottom, 0, color, 0, 1}};
    const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    ASSERT_EQ(m_device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 4, 2, indices, D3DFMT_INDEX16, vertices,
                                               sizeof(Vertex)),
              D3D_OK);
}

// The caller owns the texture and must release it. argb holds the rows from the top without
// padding and needs at least width * height entries.
IDirect3DTexture9* DeviceFixture::make_texture(UINT width, UINT height, const std::vector<uint32_t>& argb) {
    IDirect3DTexture9* texture = nullptr;
    EXPECT_EQ(m_device->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    D3DLOCKED_RECT locked;
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_DISCARD), D3D_OK);
    // Pitch is the length of a row in bytes and may exceed width * 4, so rows are stepped by Pitch
    // / 4 texels and not by width.
    for (UINT y = 0; y < height; ++y)
        for (UINT x = 0; x < width; ++x)
            static_cast<uint32_t*>(locked.pBits)[y * (locked.Pitch / 4) + x] = argb[y * width + x];
    EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
    return texture;
}

void DeviceFixture::use_vertex_colours() { m_device->SetRenderState(D3DRS_LIGHTING, FALSE); }

void DeviceFixture::expect_image(const Image& image, const std::vector<uint32_t>& expected, int tolerance) {
    ASSERT_EQ(image.width * image.height, expected.size());
    int wrong = 0;
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x) {
            // The fixture's back buffer is X8R8G8B8, whose alpha reads as 1 whatever was drawn.
            uint32_t got = image.pixel(x, y), want = expected[y * image.width + x] | 0xFF000000u;
            bool same = true;
            // Compares the four 8-bit channels one by one: with a tolerance of 1, 0x40 matches
            // 0x3F, but no channel may make up for another.
            for (int shift = 0; shift < 32; shift += 8)
                same &= std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) <= tolerance;
            // The count goes up for every wrong pixel, while only the first eight get a message of
            // their own.
            if (!same && ++wrong <= 8)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << got << ", expected " << want;
        }
    if (wrong) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's full name goes into the file name, so failures of different tests do not
        // overwrite each other; a second failing picture within one test does replace the first.
        std::string path = write_png(image, std::string(info->test_suite_name()) + "." + info->name());
        ADD_FAILURE() << wrong << " pixels differ; the picture is in " << path;
    }
}

// On failure the result is a note in brackets holding the path, which can go into the failure
// message just like a real path.
std::string write_png(const Image& image, const std::string& name) {
    std::string path = (std::filesystem::current_path() / (name + ".actual.png")).string();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return "(not written: " + path + ")";
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this point, so a failure in any write call below
    // ends in this clean-up.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return "(failed: " + path + ")";
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The picture's bytes have blue first and PNG stores red first; libpng swaps them as the rows
    // are written.
    png_set_bgr(png);
    for (uint32_t y = 0; y < image.height; ++y)
        png_write_row(png, const_cast<png_bytep>(&image.bgra[std::size_t(y) * image.width * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return path;
}

}  // namespace d3d_test
