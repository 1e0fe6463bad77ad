// The language table's two readings: the plain form read straight into the table, and the whole
// document built and checked. Whatever the direct reading takes, it takes as the document reading
// does; everything else goes the document's way, with its messages.
#include "services/LocalizationJson.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/DataFiles.h"
#include "platform/Paths.h"

namespace {

// Builds a document with one group around the given entry text, which goes in unchecked, so it may
// hold two entries or a broken one. The extras bring their own commas: groupExtra sits before
// "localizationDatas" and must end with one, as in "id": 4, while topExtra follows the closed
// group list and must begin with one.
std::string Table(const std::string& entry, const std::string& groupExtra = "", const std::string& topExtra = "") {
    return R"({"localizationGroups": [{"localizationName": "ENGLISH", )" + groupExtra +
           R"("localizationDatas": [)" + entry + "]}]" + topExtra + "}";
}

TEST(LocalizationJson, TheDirectReadingTakesThePlainFormOnlyAndAgreesWithTheDocument) {
    // In the cases below plain implies read. True with true is taken the direct way, false with
    // true is left to the document reading, and false with false is refused by both.
    struct Case {
        const char* what;
        std::string text;
        bool plain; // read the direct way
        bool read;  // a table at all
    };
    const Case cases[] = {
        {"plain", Table(R"({"key": "a", "localization": "A\n", "index": 3}, {"key": "b", "localization": "B"})"),
         true, true},
        {"simple escapes", Table(R"({"key": "a\"b", "localization": "\\ \/ \b\f\n\r\t"})"), true, true},
        {"a \\u escape (the long way)", Table(R"({"key": "a", "localization": "\u00e9 \ud83d\ude00"})"), false, true},
        {"UTF-8 of two to four bytes", Table("{\"key\": \"a\", \"localization\": \"\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80\"}"),
         true, true},
        {"broken UTF-8", Table("{\"key\": \"a\", \"localization\": \"\xC3(\"}"), false, false},
        {"overlong UTF-8", Table("{\"key\": \"a\", \"localization\": \"\xC0\xAF\"}"), false, false},
        {"a surrogate in UTF-8", Table("{\"key\": \"a\", \"localization\": \"\xED\xA0\x80\"}"), false, false},
        {"past the last code point", Table("{\"key\": \"a\", \"localization\": \"\xF4\x90\x80\x80\"}"), false,
         false},
        {"a raw line break in a text", Table("{\"key\": \"a\", \"localization\": \"a\nb\"}"), false, false},
        {"a byte-order mark first", "\xEF\xBB\xBF" + Table(R"({"key": "a", "localization": "A"})"), false, true},
        {"index -0", Table(R"({"key": "a", "localization": "A", "index": -0})"), true, true},
        {"index with a leading zero", Table(R"({"key": "a", "localization": "A", "index": 07})"), false, false},
        {"index with an exponent", Table(R"({"key": "a", "localization": "A", "index": 1e2})"), false, false},
        {"a trailing comma", Table(R"({"key": "a", "localization": "A",})"), false, false},
        {"members in another order",
         R"({"localizationGroups": [{"localizationDatas": [{"index": -2, "localization": "A", "key": "a"}],
             "localizationName": "X"}]})",
         true, true},
        {"no groups", R"({"localizationGroups": []})", true, true},
        {"largest and smallest index", Table(R"({"key": "a", "localization": "A", "index": 2147483647},
                                               {"key": "b", "localization": "B", "index": -2147483648})"),
         true, true},
        {"an unknown member", Table(R"({"key": "a", "localization": "A", "note": 1})"), false, true},
        {"an unknown member of the group", Table(R"({"key": "a", "localization": "A"})", R"("id": 4, )"), false, true},
        {"an unknown member of the table", Table(R"({"key": "a", "localization": "A"})", "", R"(, "v": [1])"), false,
         true},
        {"a repeated member (the last one counts)", Table(R"({"key": "a", "localization": "A", "key": "b"})"), false,
         true},
        {"a repeated table member", R"({"localizationGroups": [], "localizationGroups": []})", false, true},
        {"index past an int", Table(R"({"key": "a", "localization": "A", "index": 2147483648})"), false, false},
        {"index below an int", Table(R"({"key": "a", "localization": "A", "index": -2147483649})"), false, false},
        {"index not whole", Table(R"({"key": "a", "localization": "A", "index": 1.5})"), false, false},
        {"index a text", Table(R"({"key": "a", "localization": "A", "index": "1"})"), false, false},
        {"no key", Table(R"({"localization": "A"})"), false, false},
        {"text not a text", Table(R"({"key": "a", "localization": 5})"), false, false},
        {"text null", Table(R"({"key": "a", "localization": null})"), false, false},
        {"entry not an object", Table(R"("a")"), false, false},
        {"no name", R"({"localizationGroups": [{"localizationDatas": []}]})", false, false},
        {"groups an object", R"({"localizationGroups": {}})", false, false},
        {"group an array", R"({"localizationGroups": [[]]})", false, false},
        {"datas a text", R"({"localizationGroups": [{"localizationName": "X", "localizationDatas": "none"}]})", false,
         false},
        {"no table", R"({})", false, false},
        {"an array", R"([])", false, false},
        {"not JSON", Table(R"({"key": "a", "localization": "A")"), false, false},
        {"something after it", Table(R"({"key": "a", "localization": "A"})") + " {}", false, false},
        {"nested too deep", Table(R"({"key": "a", "localization": "A"})", "", R"(, "x": )" + std::string(40, '[') +
                                                                                     std::string(40, ']')),
         false, true},
    };
    for (const Case& c : cases) {
        // The expectations below don't stop the loop, so this puts the case's name on each
        // failure.
        SCOPED_TRACE(c.what);
        LocalizationJson plain, document, table;
        // The table starts with a marker group, so a refused reading that had cleared or half
        // filled it would show, and an accepted one that added to the old content would show too.
        table.localizationGroups.push_back({"marker", {}});
        const LocalizationJson untouched = table;
        std::string error, documentError;
        EXPECT_EQ(LocalizationJson::ReadPlainForm(c.text, plain), c.plain);
        // FromJson is the entry that chooses between the two readings; the two neighbours call
        // each reading by itself.
        const bool read = LocalizationJson::FromJson(c.text, table, error);
        EXPECT_EQ(LocalizationJson::FromDocument(c.text, document, documentError), read);
        EXPECT_EQ(read, c.read) << error;
        // Compared on success as well as failure: the way taken must not be visible in the message
        // either.
        EXPECT_EQ(error, documentError);
        // An accepted text must give exactly what the document reading built from an empty table,
        // without the marker; a refused one must leave the marker as the only group.
        EXPECT_TRUE(table == (read ? document : untouched));
        // The direct result is compared only where that reading accepted the text; after a refusal
        // nothing is expected of what it left in plain.
        if (c.plain) {
            EXPECT_TRUE(plain == document);
        }
    }
}

TEST(LocalizationJson, ThePackagedTableIsReadTheDirectWay) {
    ww::DataFiles files(ww::DefaultDataDirectory());
    const auto text = files.ReadText("localization.json");
    // Must stop the test here, since the text is dereferenced below.
    ASSERT_TRUE(text.has_value()) << "data/localization.json is missing";
    LocalizationJson plain, document;
    std::string error;
    ASSERT_TRUE(LocalizationJson::ReadPlainForm(*text, plain));
    ASSERT_TRUE(LocalizationJson::FromDocument(*text, document, error)) << error;
    // Two empty tables would also compare equal, so the size is checked before the comparison.
    EXPECT_GE(plain.localizationGroups.size(), 4u);
    EXPECT_TRUE(plain == document);
}

} // namespace
