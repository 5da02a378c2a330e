/*
 * Checks the tables that pair render and sampler state ids with names, and the archives that store
 * those names in place of the ids. Saving looks up the name of each id, and loading looks up the
 * id of each name. An id without a name becomes an empty string and an unknown name becomes 0, so
 * neither direction fails on such input.
 */
#include "orv/graphics/SamplerState.h"
#include "orv/graphics/ShaderState.h"

#include "support/ArchiveTestSupport.h"

#include <gtest/gtest.h>

namespace {

using orv::graphics::render_state_names;
using orv::graphics::sampler_state_names;
using orv::graphics::SamplerState;
using orv::graphics::ShaderState;

TEST(StateNamesTest, MapsHoldTheNamedIdsOnly) {
    // Ids count from 0 without gaps at the end, so the last id is one below the size: 20 states
    // end at 19 and 34 values at 33.
    EXPECT_EQ(render_state_names().state_ids().size(), 20u);
    EXPECT_EQ(render_state_names().value_ids().size(), 34u);
    EXPECT_EQ(sampler_state_names().state_ids().size(), 15u);
    EXPECT_EQ(sampler_state_names().value_ids().size(), 17u);
    EXPECT_EQ(render_state_names().state_id("scissor_test_enable"), 19);
    EXPECT_EQ(render_state_names().value_id("fill_mode_solid"), 33);
    EXPECT_EQ(sampler_state_names().state_id("alpha_operation"), 14);
    EXPECT_EQ(sampler_state_names().value_id("operation_multiply_add"), 16);
    // 20 and 34 are the first ids past the end; these, a negative id and a huge one must all give
    // an empty name.
    EXPECT_EQ(render_state_names().state_name(20), "");
    EXPECT_EQ(render_state_names().value_name(34), "");
    EXPECT_EQ(render_state_names().state_name(-1), "");
    EXPECT_EQ(render_state_names().state_name(100000), "");
}

TEST(StateNamesTest, RecordsSaveByNameWithTheEffectFileSpellings) {
    const std::string xml = orv::test::save_xml(ShaderState{3, 12});
    EXPECT_EQ(orv::test::xml_element_text(xml, "boost_serialization/_this/state"), "cull_mode");
    EXPECT_EQ(orv::test::xml_element_text(xml, "boost_serialization/_this/value"), "cull_mode_ccw");

    const std::string sampler = orv::test::save_xml(SamplerState{2, 7});
    // Names are matched letter for letter when loading, so this spelling is part of the file
    // format and has to stay as it is.
    EXPECT_EQ(orv::test::xml_element_text(sampler, "boost_serialization/_this/state"), "adderss_w");
    EXPECT_EQ(orv::test::xml_element_text(sampler, "boost_serialization/_this/value"), "filter_linear");

    // Ids without a name (the material semantic's) save as empty names.
    EXPECT_EQ(orv::test::xml_element_text(orv::test::save_xml(ShaderState{20, 34}),
                                          "boost_serialization/_this/state"),
              "");
}

TEST(StateNamesTest, LoadsNamesFromAVersion5FileAndUnknownNamesAsZero) {
    struct Case {
        const char* state;
        const char* value;
        int32_t state_id;
        int32_t value_id;
    };
    const Case cases[] = {{"adderss_u", "address_clamp", 0, 2},
                          {"alpha_operation", "operation_add", 14, 14},
                          {"no_such_state", "no_such_value", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Starts from 5, 5 so that a field the load leaves untouched differs from the 0 expected
        // for unknown names.
        SamplerState loaded{5, 5};
        orv::test::load_xml(
            orv::test::xml_v5_document(std::string("<_this class_id=\"0\" tracking_level=\"0\" "
                                                   "version=\"0\"><state>") +
                                       c.state + "</state><value>" + c.value + "</value></_this>"),
            loaded);
        EXPECT_EQ(loaded, (SamplerState{c.state_id, c.value_id}));
    }
    // The state name is known and has id 0; only the value name is unknown, so the two zeros come
    // about in different ways.
    ShaderState render{5, 5};
    orv::test::load_xml(orv::test::xml_v5_document("<_this class_id=\"0\" tracking_level=\"0\" version=\"0\">"
                                                   "<state>z_enable</state><value>bogus</value></_this>"),
                        render);
    EXPECT_EQ(render, (ShaderState{0, 0}));  // value 0 is "false"
}

TEST(StateNamesTest, TextAndBinaryArchivesCarryTheSameNames) {
    // Unlike the XML tests, these save and load in one go, so they show that the ids survive but
    // not how the names are spelled.
    EXPECT_EQ(orv::test::round_trip_text(ShaderState{7, 18}), (ShaderState{7, 18}));
    EXPECT_EQ(orv::test::round_trip_binary(SamplerState{13, 15}), (SamplerState{13, 15}));
}

}  // namespace
