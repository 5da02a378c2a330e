#include "orv/graphics/DynamicPrimitive.h"

#include "orv/graphics/Enumerations.h"
#include "orv/graphics/GraphicsDevice.h"
#include "orv/graphics/VertexFormat.h"
#include "orv/low_level_logic/Exception.h"

#include <limits>

namespace orv::graphics {

uint32_t dynamic_primitive_vertex_format() {
    return add_texture_coordinate_set(vf_position | vf_color);
}

int32_t draw_dynamic_primitive(GraphicsDevice& device, const void* vertices, std::size_t vertex_count,
                               const std::vector<uint16_t>& indices) {
    // The device carries the count in 16 bits: a larger primitive would draw from a wrong count.
    if (vertex_count > std::numeric_limits<uint16_t>::max())
        throw Exception(MessageFormat(
            "a dynamic primitive of {0} vertices is more than the {1} one draw takes",
            static_cast<double>(vertex_count), static_cast<double>(std::numeric_limits<uint16_t>::max())));
    const auto count = static_cast<uint32_t>(vertex_count);
    const uint32_t format = dynamic_primitive_vertex_format();
    if (!indices.empty())
        device.draw_indexed_user_primitive(pt_triangle_list, static_cast<uint32_t>(indices.size() / 3), count,
                                           indices.data(), vertices, format);
    else
        device.draw_user_primitive(pt_triangle_list, count / 3, vertices, format);
    return 0;
}

}  // namespace orv::graphics
