/*
 * Checks the text forms of stored values and type names, including that an unknown type name is
 * refused.
 */
#include <gtest/gtest.h>

#include "engine/services/store.h"

namespace {

using engine::ValueType;

TEST(StoreFormat, ValuesPrintAsTheyReadBack) {
    struct Case {
        ValueType type;
        double value;
        const char* text;
    } cases[] = {
        {ValueType::Int, 0, "0"},          {ValueType::Int, -5376, "-5376"},
        {ValueType::Bool, 1, "true"},      {ValueType::Bool, 0, "false"},
        {ValueType::Float, 1.0, "1"},      {ValueType::Float, 500.0, "500"},
        {ValueType::Float, 0.91f, "0.91"}, {ValueType::Float, 12.5, "12.5"},
    };
    // Floats print in short form: 0.91f widened to double is about 0.910000026, yet "0.91" is
    // expected, and 500.0 prints without a decimal point.
    for (const auto& c : cases)
        EXPECT_EQ(engine::formatStoreValue(c.type, c.value), c.text) << c.text;
}

TEST(StoreFormat, TypeNamesRoundTrip) {
    for (ValueType t : {ValueType::Int, ValueType::Bool, ValueType::Float}) {
        ValueType back{};
        ASSERT_TRUE(engine::parseValueType(engine::valueTypeName(t), back));
        EXPECT_EQ(back, t);
    }
    ValueType ignored{};
    EXPECT_FALSE(engine::parseValueType("double", ignored));
}

}  // namespace
