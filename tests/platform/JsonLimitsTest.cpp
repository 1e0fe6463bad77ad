// The bounded JSON reader under every decoder of the game: ordinary texts read as the library reads
// them, each limit refuses, and containers nested past the depth stand as discarded values.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/JsonLimits.h"

namespace ww {
namespace {

constexpr JsonLimits SMALL{.maxBytes = 200, .maxValues = 20, .maxMembers = 3, .maxDepth = 4};
constexpr JsonLimits ROOMY{.maxBytes = 1 << 20, .maxValues = 100000, .maxMembers = 100};

std::string Nested(int depth, const std::string& inside = "") {
    return std::string(static_cast<std::size_t>(depth), '[') + inside +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonLimits, OrdinaryTextsReadAsTheLibraryReadsThem) {
    const std::vector<std::string> texts = {
        R"({"strings": {"data": "{\"private_ad\":[]}"}, "ints": {"gold": -42, "big": 18446744073709551615}})",
        R"([1, 2.5, "ñ", true, false, null, {}, [], {"a": [{"b": 1e-7}]}])",
        R"({"same": 1, "same": 2})", // a repeated name keeps the last value
        " \n\t\"just a string\" ",
        "0",
    };
    for (const auto& text : texts) {
        nlohmann::json plain;
        nlohmann::ordered_json ordered;
        const auto a = ReadJson(text, ROOMY, plain);
        const auto b = ReadJson(text, ROOMY, ordered);
        ASSERT_TRUE(a.Ok()) << text << ": " << a.error;
        ASSERT_TRUE(b.Ok()) << text << ": " << b.error;
        EXPECT_EQ(plain, nlohmann::json::parse(text)) << text;
        EXPECT_EQ(ordered.dump(), nlohmann::ordered_json::parse(text).dump()) << text;
        EXPECT_EQ(a.deepValues, 0u);
    }
}

TEST(JsonLimits, EachLimitRefusesTheWholeText) {
    struct Case {
        std::string text;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"[" + std::string(300, ' ') + "]", "larger than 200 bytes"},
        {"[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20]", "more than 20 values"},
        {R"({"a": 1, "b": 2, "c": 3, "d": 4})", "more than 3 members"},
        {R"({"a": 1, "a": 2, "a": 3, "a": 4})", "more than 3 members"},
        {"", "not JSON"},
        {"[1, 2", "not JSON"},
        {"[1] [2]", "not JSON"},
        {"{\"a\": 1e400}", "not JSON"},
    };
    for (const auto& c : cases) {
        nlohmann::ordered_json out = 5;
        const auto result = ReadJson(c.text, SMALL, out);
        EXPECT_FALSE(result.Ok()) << c.text;
        EXPECT_NE(result.error.find(c.why), std::string::npos) << c.text << ": " << result.error;
        EXPECT_TRUE(out.is_discarded()) << c.text;
    }
}

TEST(JsonLimits, ContainersPastTheDepthStandAsDiscardedValues) {
    nlohmann::json out;
    ASSERT_TRUE(ReadJson(Nested(4, "1"), SMALL, out).Ok());
    EXPECT_EQ(out, nlohmann::json::parse(Nested(4, "1")));

    // The fifth array is skipped with all it holds; its siblings read.
    auto result = ReadJson(R"({"a": [[[1]]], "b": [[[[2, {"c": 3}]]]], "d": 4})", SMALL, out);
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.deepValues, 1u);
    EXPECT_EQ(out["a"], nlohmann::json::parse("[[[1]]]"));
    EXPECT_TRUE(out["b"][0][0].is_array());
    EXPECT_TRUE(out["b"][0][0][0].is_discarded());
    EXPECT_EQ(out["d"], 4);

    // Far deeper than any stack would take: read without recursion, and what is built copies safely.
    for (const std::string& text : {Nested(120000), "{\"x\": " + Nested(120000) + ", \"y\": 1}"}) {
        nlohmann::ordered_json deep;
        result = ReadJson(text, ROOMY, deep);
        ASSERT_TRUE(result.Ok()) << result.error;
        EXPECT_EQ(result.deepValues, 1u);
        const nlohmann::ordered_json copy = deep;
        EXPECT_EQ(copy.dump(), deep.dump());
    }
}

} // namespace
} // namespace ww
