// The cursor files the game asks for by name, in the loose folder "data/cursors": the arrow
// "default.cur", the hand "pointer.cur" over things to click, and the turning "wait.ani" shown
// while loading. Each is drawn by code: shapes given by their distance to the outline, filled
// with an outline band and smoothed by sampling each pixel 4 x 4 times.
#include "demo_data/ContentAreas.h"
#include "demo_data/CursorFiles.h"
#include "demo_data/DataSet.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace orv::demo_data {

namespace {

using platform::cursors::CursorImage;

constexpr int32_t k_size = 32;
constexpr int32_t k_wait_frames = 8;
constexpr uint32_t k_wait_jiffies = 6;  // a tenth of a second per frame

struct Rgba {
    float r, g, b, a;
};

// Negative inside the shape, positive outside, in pixels.
using Distance = std::function<float(float x, float y)>;

struct Shape {
    Distance distance;
    Rgba fill;
    Rgba outline;  // the band of the shape's last pixel and a half
};

float segment_distance(float x, float y, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float length2 = dx * dx + dy * dy;
    const float t = length2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

Distance capsule(float x0, float y0, float x1, float y1, float radius) {
    return [=](float x, float y) { return segment_distance(x, y, x0, y0, x1, y1) - radius; };
}

Distance polygon(std::vector<std::pair<float, float>> corners) {
    return [corners = std::move(corners)](float x, float y) {
        float nearest = 1e9f;
        bool inside = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const auto [xi, yi] = corners[i];
            const auto [xj, yj] = corners[j];
            nearest = std::min(nearest, segment_distance(x, y, xi, yi, xj, yj));
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                inside = !inside;
        }
        return inside ? -nearest : nearest;
    };
}

// Later shapes cover earlier ones.
CursorImage draw(const std::vector<Shape>& shapes, int32_t hotspot_x, int32_t hotspot_y) {
    constexpr int samples = 4;
    CursorImage image;
    image.width = k_size;
    image.height = k_size;
    image.hotspot_x = hotspot_x;
    image.hotspot_y = hotspot_y;
    image.rgba.resize(static_cast<std::size_t>(k_size) * k_size * 4);
    for (int32_t py = 0; py < k_size; ++py)
        for (int32_t px = 0; px < k_size; ++px) {
            float sum[4] = {0, 0, 0, 0};  // premultiplied
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const float x = px + (sx + 0.5f) / samples;
                    const float y = py + (sy + 0.5f) / samples;
                    float colour[4] = {0, 0, 0, 0};
                    for (const Shape& shape : shapes) {
                        const float d = shape.distance(x, y);
                        if (d > 0)
                            continue;
                        const Rgba& c = d > -1.5f ? shape.outline : shape.fill;
                        for (int k = 0; k < 3; ++k)
                            colour[k] = (&c.r)[k] * c.a + colour[k] * (1 - c.a);
                        colour[3] = c.a + colour[3] * (1 - c.a);
                    }
                    for (int k = 0; k < 4; ++k)
                        sum[k] += colour[k];
                }
            uint8_t* out = &image.rgba[(static_cast<std::size_t>(py) * k_size + px) * 4];
            const float alpha = sum[3] / (samples * samples);
            for (int k = 0; k < 3; ++k)
                out[k] = static_cast<uint8_t>(alpha > 0 ? std::lround(std::min(1.0f, sum[k] / sum[3]) * 255) : 0);
            out[3] = static_cast<uint8_t>(std::lround(alpha * 255));
        }
    return image;
}

const Rgba k_black{0.05f, 0.05f, 0.08f, 1};
const Rgba k_white{1, 1, 1, 1};
const Rgba k_parchment{0.98f, 0.9f, 0.7f, 1};

// The arrow, its tip on the hot spot at the top left.
CursorImage arrow() {
    return draw({{polygon({{1, 1}, {1, 23}, {6.5f, 18}, {10.5f, 27}, {14.5f, 25.5f}, {10.5f, 16.5f}, {17.5f, 16.5f}}),
                  k_white, k_black}},
                1, 1);
}

// A hand pointing up, the fingertip on the hot spot.
CursorImage pointing_hand() {
    std::vector<Shape> shapes;
    for (const auto& [x, top] : {std::pair{16.5f, 14.0f}, std::pair{20.5f, 15.0f}, std::pair{24.5f, 17.0f}})
        shapes.push_back({capsule(x, top, x, 24, 2.8f), k_parchment, k_black});
    shapes.push_back({capsule(9, 18, 13, 24, 3), k_parchment, k_black});  // the thumb
    shapes.push_back({polygon({{10, 18}, {27.5f, 18}, {27.5f, 25}, {24, 31}, {14, 31}, {10, 26}}), k_parchment, k_black});
    shapes.push_back({capsule(12.5f, 4, 12.5f, 20, 3), k_parchment, k_black});  // the pointing finger
    return draw(shapes, 12, 1);
}

// Eight dots on a ring around the hot spot in the middle; the bright one moves on clockwise by
// one place each frame, with a fading tail behind it.
CursorImage wait_frame(int32_t frame) {
    constexpr float pi = 3.14159265f;
    std::vector<Shape> shapes;
    for (int32_t dot = 0; dot < k_wait_frames; ++dot) {
        const float angle = 2 * pi * static_cast<float>(dot) / k_wait_frames - pi / 2;
        const float x = 16 + 11 * std::cos(angle), y = 16 + 11 * std::sin(angle);
        const int32_t behind = (frame - dot + k_wait_frames) % k_wait_frames;
        const float light = std::max(0.25f, 1.0f - 0.25f * static_cast<float>(behind));
        shapes.push_back({capsule(x, y, x, y, 3.8f), Rgba{0.95f * light, 0.75f * light, 0.25f * light, 1}, k_black});
    }
    return draw(shapes, 16, 16);
}

std::string text_of(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

void add_cursors(DataSet& data) {
    data.add_loose_file("cursors/default.cur", text_of(cursor_file(arrow())));
    data.add_loose_file("cursors/pointer.cur", text_of(cursor_file(pointing_hand())));
    std::vector<Bytes> frames;
    for (int32_t frame = 0; frame < k_wait_frames; ++frame)
        frames.push_back(cursor_file(wait_frame(frame)));
    data.add_loose_file("cursors/wait.ani", text_of(animated_cursor(frames, k_wait_jiffies)));
}

}  // namespace orv::demo_data
