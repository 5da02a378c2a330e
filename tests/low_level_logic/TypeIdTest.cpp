/*
 * Checks that class ids are handed out by name, one number per new name, and that classes using
 * the declare and define macros are already registered when main starts. Each class answers
 * through a virtual type_id() that returns its own static id.
 */
#include "orv/low_level_logic/TypeId.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace orv::low_level_logic {
namespace {

struct TestBase {
    ORV_TYPE_ID_DECLARE()
public:
    virtual ~TestBase() = default;
    virtual int32_t type_id() const { return static_type_id(); }
};
struct TestDerived : TestBase {
    ORV_TYPE_ID_DECLARE()
public:
    int32_t type_id() const override { return static_type_id(); }
};
// Has neither the macros nor an override, so it answers with the id of TestDerived; a class needs
// both to be told apart from its base.
struct TestUnregistered : TestDerived {};

}  // namespace

ORV_TYPE_ID_DEFINE(TestBase)
ORV_TYPE_ID_DEFINE(TestDerived)

namespace {

TEST(TypeIdTest, SameNameKeepsItsIdAndDoesNotAdvanceTheCounter) {
    const int32_t a = class_type_id("type_id_test_a");
    EXPECT_EQ(class_type_id("type_id_test_a"), a);
    EXPECT_EQ(class_type_id("type_id_test_b"), a + 1);
}

TEST(TypeIdTest, ClassesAreRegisteredBeforeMainAndAnswerTheirOwnId) {
    const auto names = registered_type_names();
    EXPECT_NE(std::find(names.begin(), names.end(), typeid(TestBase::TypeIdDummy).name()), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), typeid(TestDerived::TypeIdDummy).name()), names.end());

    const TestBase base;
    const TestDerived derived;
    const TestUnregistered unregistered;
    EXPECT_NE(base.type_id(), derived.type_id());
    EXPECT_EQ(unregistered.type_id(), derived.type_id());
}

}  // namespace
}  // namespace orv::low_level_logic
