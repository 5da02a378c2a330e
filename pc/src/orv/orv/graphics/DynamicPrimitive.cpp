#include "orv/graphics/DynamicPrimitive.h"

#include "orv/graphics/Enumerations.h"
#include "orv/graphics/GraphicsDevice.h"
#include "orv/graphics/VertexFormat.h"
#include "orv/low_level_logic/Exception.h"

#include <algorithm>
#include <cstddef>

namespace orv::graphics {

uint32_t dynamic_primitive_vertex_format() {
    return add_texture_coordinate_set(vf_position | vf_color);
}

int32_t draw_dynamic_primitive(GraphicsDevice& device, const void* vertices, std::size_t vertex_count,
                               const std::vector<uint16_t>& indices) {
    const uint32_t format = dynamic_primitive_vertex_format();
    if (!indices.empty()) {
        // The device would read the vertex of an index past the vertices from beyond them.
        for (const uint16_t index : indices)
            if (index >= vertex_count)
                throw Exception(MessageFormat("index {0} of a dynamic primitive is past its {1} vertices",
                                              static_cast<int>(index), static_cast<double>(vertex_count)));
        // 16-bit indices reach only the first 65536 vertices, so no more are handed over.
        const auto count = static_cast<uint32_t>(std::min<std::size_t>(vertex_count, k_indexed_vertex_limit));
        device.draw_indexed_user_primitive(pt_triangle_list, static_cast<uint32_t>(indices.size() / 3), count,
                                           indices.data(), vertices, format);
        return 0;
    }
    // Whole triangles, as many a draw as the device's 16-bit vertex count carries.
    const std::size_t batch = k_vertices_per_draw - k_vertices_per_draw % 3;
    std::size_t first = 0;
    do {
        const std::size_t count = std::min(batch, vertex_count - first);
        const void* start = vertices == nullptr ? nullptr : static_cast<const std::byte*>(vertices) + first * 24;
        device.draw_user_primitive(pt_triangle_list, static_cast<uint32_t>(count / 3), start, format);
        first += count;
    } while (vertex_count - first >= 3);
    return 0;
}

}  // namespace orv::graphics
