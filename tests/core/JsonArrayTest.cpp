// The list wrapper of every saved and packaged list.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/DataManager.h"
#include "core/JsonArray.h"

TEST(JsonArray, WrapsEveryElementKind) {
    EXPECT_EQ(JsonArray::ToJson(std::vector<int>{12, 3}), R"({"private_ad":[12,3]})");
    EXPECT_EQ(JsonArray::ToJson(std::vector<std::string>{"a\"b", "ñ"}), R"({"private_ad":["a\"b","ñ"]})");
    EXPECT_EQ(JsonArray::ToJson(std::vector<bool>{true, false}), R"({"private_ad":[true,false]})");
    EXPECT_EQ(JsonArray::ToJson(std::vector<float>{1.5f, 0.f, 0.3f}), R"({"private_ad":[1.5,0.0,0.3]})");
    EXPECT_EQ(JsonArray::ToJson(std::vector<int>{}), R"({"private_ad":[]})");

    std::vector<int> ints;
    ASSERT_TRUE(JsonArray::FromJson(R"({"private_ad":[12,3]})", ints));
    EXPECT_EQ(ints, (std::vector<int>{12, 3}));
    std::vector<float> floats;
    ASSERT_TRUE(JsonArray::FromJson(JsonArray::ToJson(std::vector<float>{0.1f, 2.f}), floats));
    EXPECT_EQ(floats, (std::vector<float>{0.1f, 2.f}));
    std::vector<bool> bools;
    ASSERT_TRUE(JsonArray::FromJson(R"({"private_ad":[false,true]})", bools));
    EXPECT_EQ(bools, (std::vector<bool>{false, true}));
}

TEST(JsonArray, RefusesWhatIsNotAWrappedListOfTheKind) {
    const std::vector<std::string> bad = {"",
                                          "[1,2]",
                                          "{}",
                                          R"({"private_ad":5})",
                                          R"({"private_ad":[1,"x"]})",
                                          R"({"private_ad":[1.5]})",
                                          R"({"private_ad":[3000000000]})",
                                          "{\"private_ad\":[1"};
    for (const auto& text : bad) {
        std::vector<int> out{42};
        std::string error;
        EXPECT_FALSE(JsonArray::FromJson(text, out, &error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out, (std::vector<int>{42})) << "untouched on failure";
    }
    std::vector<std::string> strings;
    EXPECT_FALSE(JsonArray::FromJson(R"({"private_ad":[1]})", strings));
    // A number no float can hold is refused, not squeezed into one.
    std::vector<float> floats;
    EXPECT_FALSE(JsonArray::FromJson(R"({"private_ad":[1.5,1e300]})", floats));
    EXPECT_FALSE(JsonArray::FromJson(R"({"private_ad":[-1e39]})", floats));
    EXPECT_TRUE(floats.empty());
}

TEST(JsonArray, ListsBeyondTheLimitsOrNestedFarTooDeepAreRefused) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::vector<int> ints{42};
    std::string error;
    EXPECT_FALSE(JsonArray::FromJson(R"({"private_ad":[1,)" + deep + "]}", ints, &error));
    EXPECT_FALSE(JsonArray::FromJson(R"({"private_ad":)" + deep + "}", ints, &error));
    EXPECT_EQ(ints, (std::vector<int>{42}));

    // A caller's own limits: a list of one entry per language.
    constexpr ww::JsonLimits small{.maxBytes = 64, .maxValues = 8, .maxMembers = 1};
    EXPECT_TRUE(JsonArray::FromJson(R"({"private_ad":[1,2,3]})", ints, &error, small));
    EXPECT_FALSE(JsonArray::FromJson(R"({"private_ad":[1,2,3,4,5,6,7,8]})", ints, &error, small));
    EXPECT_NE(error.find("more than 8 values"), std::string::npos) << error;
    EXPECT_FALSE(JsonArray::FromJson(R"({"private_ad":[1], "more": 2})", ints, &error, small));

    // Records: the deep element stands as a discarded value, for the caller to refuse.
    std::vector<nlohmann::ordered_json> records;
    std::size_t deepValues = 0;
    ASSERT_TRUE(JsonArray::FromJson(R"({"private_ad":[{"a":1},)" + deep + "]}", records, &error,
                                    JsonArray::LIMITS, &deepValues));
    EXPECT_EQ(deepValues, 1u);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["a"], 1);
    EXPECT_FALSE(records[1].is_object());
}

// Found by fuzz/JsonListFuzz and fuzz/SavedRecordFuzz (their corpus files regression-largest-float and
// regression-float-rounded-twice): the largest float was written as 3.4028235e+38, which lies above it
// and was refused on reading, and 7.038531e-26, the shortest text of its float, reads back through a
// double as the next float up. Every float, its list and a saved entry holding it read back to the bit.
TEST(JsonArray, EveryFloatWrittenReadsBackToTheBit) {
    constexpr float largest = std::numeric_limits<float>::max();
    const std::vector<std::pair<float, std::string>> cases = {
        {largest, "3.4028235e+38"},
        {-largest, "-3.4028235e+38"},
        {std::bit_cast<float>(std::uint32_t{0x15ae43fd}), "7.038530691851209e-26"},
        {std::bit_cast<float>(std::uint32_t{0x95ae43fd}), "-7.038530691851209e-26"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {0.1f, "0.1"},
        {-0.f, "-0.0"},
    };
    for (const auto& [value, text] : cases) {
        const std::string list = JsonArray::ToJson(std::vector<float>{value});
        EXPECT_EQ(list, R"({"private_ad":[)" + text + "]}");
        std::vector<float> read;
        ASSERT_TRUE(JsonArray::FromJson(list, read)) << list;
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read[0]), std::bit_cast<std::uint32_t>(value)) << text;

        const nlohmann::ordered_json entry = {{"dataName", "f"},
                                              {"valueString", ""},
                                              {"valueInt", 0},
                                              {"valueFloat", JsonArray::FloatValue(value)}};
        const auto record =
            DataManager::DecodeRecord(JsonArray::ToJson(std::vector<nlohmann::ordered_json>{entry}));
        ASSERT_TRUE(record.readable && record.problems.empty()) << text;
        ASSERT_EQ(record.values.size(), 1u);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(record.values[0].valueFloat),
                  std::bit_cast<std::uint32_t>(value))
            << text;
    }
    // What rounds to a float is one; what lies halfway to the next power of two or beyond is not.
    std::vector<float> read;
    ASSERT_TRUE(JsonArray::FromJson(R"({"private_ad":[3.4028235e+38,3.4028235677973362e+38]})", read));
    EXPECT_EQ(read, (std::vector<float>{largest, largest}));
    EXPECT_FALSE(JsonArray::FromJson(R"({"private_ad":[3.4028235677973366e+38]})", read));
}
