#pragma once
#include "orv/graphics/BasePrimitive.h"
#include "orv/low_level_logic/TypeId.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orv::graphics {

// The vertex format of every dynamic primitive: position, colour and one set of two texture
// coordinates (2081), 24 bytes a vertex.
uint32_t dynamic_primitive_vertex_format();

// The most vertices one draw of the device takes (its count is 16 bits), and the most that 16-bit
// indices can reach.
constexpr std::size_t k_vertices_per_draw = 65535;
constexpr std::size_t k_indexed_vertex_limit = 65536;

// Draws `vertex_count` vertices of the dynamic-primitive format from main memory on `device` as
// a triangle list: indexed (index count / 3 triangles) when there is an index, else vertex count
// / 3 triangles, in several draws when there are more than k_vertices_per_draw vertices. An index
// past the vertices raises Exception and draws nothing; of more than 65536 vertices an indexed
// draw hands over the 65536 its indices can reach. Returns 0.
int32_t draw_dynamic_primitive(GraphicsDevice& device, const void* vertices, std::size_t vertex_count,
                               const std::vector<uint16_t>& indices);

// A dynamic-primitive vertex (x, y, z, packed colour, u, v) with each colour component turned
// into its byte by `component_byte`; the first component lands in the lowest byte.
template <class Vertex, class ComponentByte>
Vertex make_packed_vertex(float x, float y, float z, float u, float v, const float (&components)[4],
                          ComponentByte component_byte) {
    Vertex vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.z = z;
    vertex.colour = 0;
    for (int i = 0; i < 4; ++i)
        vertex.colour |= static_cast<uint32_t>(component_byte(components[i])) << (8 * i);
    vertex.u = u;
    vertex.v = v;
    return vertex;
}

// Geometry rebuilt on the CPU and drawn from user memory every frame: the user interface's
// rectangles and the text quads. The owners empty and refill the vectors (they keep their
// capacity) and call `draw` through a material instance.
template <class Vertex>
class DynamicPrimitive : public BasePrimitive {
public:
    static_assert(sizeof(Vertex) == 24, "a dynamic primitive's vertex is position, colour, u, v");

    // Each vertex type's unit defines the specialisation and registers it at start-up.
    struct TypeIdDummy {};
    static int32_t static_type_id();

    explicit DynamicPrimitive(GraphicsDevice* device) : BasePrimitive(device) {}

    int32_t type_id() const override { return static_type_id(); }

    // 6. Always 0.
    int32_t draw() override {
        return draw_dynamic_primitive(*device(), vertices.empty() ? nullptr : vertices.data(),
                                      vertices.size(), indices);
    }

    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
};

}  // namespace orv::graphics

// In the unit of a vertex type, at global scope: the dynamic primitive of that vertex type gets
// its own class type id, registered during static initialisation.
#define ORV_DYNAMIC_PRIMITIVE_TYPE_ID_DEFINE(Vertex)                                                 \
    template <>                                                                                      \
    int32_t orv::graphics::DynamicPrimitive<Vertex>::static_type_id() {                              \
        static const int32_t id = ::orv::low_level_logic::class_type_id(typeid(TypeIdDummy).name()); \
        return id;                                                                                   \
    }                                                                                                \
    [[maybe_unused]] static const int32_t ORV_TYPE_ID_CONCAT(orv_primitive_type_id_, __LINE__) =     \
        ::orv::graphics::DynamicPrimitive<Vertex>::static_type_id();
