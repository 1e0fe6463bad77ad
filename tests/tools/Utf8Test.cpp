/*
 * Checks UTF-8 decoding, encoding, length and case mapping on accented letters, and that malformed
 * input is reported through a flag while decoding still returns text.
 */
#include "tools/Utf8.h"

#include <gtest/gtest.h>

using tools::Utf8;

TEST(Utf8Test, RoundTripsAndCountsCodePoints) {
    std::string text = "AÑO grüß €";
    bool valid = false;
    std::u32string decoded = Utf8::Decode(text, &valid);
    EXPECT_TRUE(valid);
    // Code points, not bytes: the same string takes 15 bytes.
    EXPECT_EQ(decoded.size(), 10u);
    EXPECT_EQ(Utf8::Encode(decoded), text);
    EXPECT_EQ(Utf8::Length("Ñ"), 1u);
}

TEST(Utf8Test, MalformedBytesAreFlaggedNotFatal) {
    // A lead byte alone, a byte UTF-8 never uses, a cut-off three-byte sequence and an overlong
    // "/". The second literal is split because \xFF would take the b as another hex digit.
    for (std::string bad : {std::string("\xC3"),
                            std::string("a\xFF"
                                        "b"),
                            std::string("\xE2\x82"), std::string("\xC0\xAF")}) {
        bool valid = true;
        std::u32string decoded = Utf8::Decode(bad, &valid);
        EXPECT_FALSE(valid) << bad.size();
        EXPECT_NE(decoded.find(U'\uFFFD'), std::u32string::npos);
    }
}

TEST(Utf8Test, CaseMappingCoversTheGamesLetters) {
    // ß has no single upper-case letter here; German spelling turns it into SS elsewhere.
    EXPECT_EQ(Utf8::ToUpper(std::string("año città grüße")), "AÑO CITTÀ GRÜßE");
    EXPECT_EQ(Utf8::ToLower(U'Ñ'), U'ñ');
    EXPECT_EQ(Utf8::ToUpper(U'ł'), U'Ł');
    EXPECT_TRUE(Utf8::IsLetter(U'é'));
    EXPECT_FALSE(Utf8::IsLetter(U'\''));
    // The multiplication sign sits among the accented Latin-1 letters, so a plain range test would
    // accept it.
    EXPECT_FALSE(Utf8::IsLetter(U'×'));
}
