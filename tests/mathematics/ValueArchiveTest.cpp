/*
 * Saves mathematics and colour values through the archive helpers and checks the item names, their
 * order and the values that come back. Item names are compared as paths taken from the saved XML,
 * and values make round trips through text and binary archives. A hand-written XML document is
 * also loaded, which ties the reader to a fixed layout and not just to what the writer produces
 * now.
 */
#include "orv/image/Color4.h"
#include "orv/mathematics/Box2.h"
#include "orv/mathematics/Dimensions2.h"
#include "orv/mathematics/Matrix4x4.h"
#include "orv/mathematics/Vector2.h"
#include "orv/mathematics/Vector3.h"

#include "support/ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace orv::mathematics {
namespace {

using image::Color4;

TEST(ValueArchiveTest, Color4IsArchivedRedFirstButKeptBlueFirstInMemory) {
    const Color4<float> colour(0.25f, 0.5f, 0.75f, 1.0f);
    // Steps through the four floats from b onwards, which shows that memory runs b, g, r while the
    // items below run r, g, b.
    const float* memory = &colour.b;
    EXPECT_EQ(memory[0], 0.75f);  // blue
    EXPECT_EQ(memory[2], 0.25f);  // red
    EXPECT_EQ(sizeof colour, 4 * sizeof(float));

    const std::string xml = test::save_xml(colour);
    EXPECT_EQ(test::xml_item_paths(xml), (std::vector<std::string>{"r", "g", "b", "a"}));
    Color4<float> loaded;
    test::load_xml(xml, loaded);
    // Compares raw bytes, so red and blue swapped on loading would show even if the item names
    // were right.
    EXPECT_EQ(std::memcmp(&loaded, &colour, sizeof colour), 0);
    EXPECT_EQ(test::round_trip_text(colour), colour);
    EXPECT_EQ(test::round_trip_binary(colour), colour);
}

TEST(ValueArchiveTest, Color4ArithmeticIsComponentWise) {
    const Color4<float> a(0.2f, 0.4f, 0.6f, 0.8f);
    EXPECT_EQ(Color4<float>::scale(a, 0.5f), Color4<float>(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(a + a, Color4<float>::scale(a, 2.0f));
    EXPECT_EQ(a - a, Color4<float>());
    EXPECT_EQ(a * Color4<float>(1, 0, 1, 0), Color4<float>(0.2f, 0, 0.6f, 0));
}

TEST(ValueArchiveTest, ValueTypesUseTheirItemNames) {
    EXPECT_EQ(test::xml_item_paths(test::save_xml(Vector2<int32_t>{3, -4})),
              (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(test::xml_item_paths(test::save_xml(Dimensions2<float>{3, 4})),
              (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(test::xml_item_paths(test::save_xml(Vector3<float>(1, 2, 3))),
              (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(test::xml_item_paths(test::save_xml(Box2<int32_t>{{1, 2}, {3, 4}})),
              (std::vector<std::string>{"min", "min/x", "min/y", "max", "max/x", "max/y"}));
    // Items follow row order: index 6 is row 1, column 2 counted from zero (1 * 4 + 2), hence e23.
    const auto matrix_items = test::xml_item_paths(test::save_xml(Matrix4x4<float>::identity()));
    ASSERT_EQ(matrix_items.size(), 16u);
    EXPECT_EQ(matrix_items.front(), "e11");
    EXPECT_EQ(matrix_items[6], "e23");
    EXPECT_EQ(matrix_items.back(), "e44");
}

TEST(ValueArchiveTest, HandWrittenVersion5BoxLoads) {
    Box2<int32_t> box;
    // Only min carries the class attributes; max has the same type and comes without them, and it
    // must load all the same.
    test::load_xml(
        test::xml_v5_document("<_this class_id=\"0\" tracking_level=\"0\" version=\"0\">"
                              "<min class_id=\"1\" tracking_level=\"0\" version=\"0\"><x>1</x><y>2</y></min>"
                              "<max><x>640</x><y>480</y></max></_this>"),
        box);
    EXPECT_EQ(box, (Box2<int32_t>{{1, 2}, {640, 480}}));
    EXPECT_EQ(test::round_trip_binary(box), box);
    // Sixteen different values, so that two elements exchanged on the way cannot go unnoticed.
    const Matrix4x4<float> m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    EXPECT_EQ(test::round_trip_text(m), m);
}

}  // namespace
}  // namespace orv::mathematics
