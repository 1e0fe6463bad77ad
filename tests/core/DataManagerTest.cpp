// The saved record: its exact text, loading records of earlier versions, first run, typed slots,
// duplicate keys, unreadable records and when saving happens.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/DateTimeData.h"
#include "core/JsonArray.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Scene.h"
#include "support/LogCapture.h"
#include "tests/core/CoreScene.h"

namespace {

// A record as the earlier game wrote it: compact, members in field order, floats with a decimal point.
const std::string kEarlierRecord =
    R"({"private_ad":[{"dataName":"gold","valueString":"","valueInt":250,"valueFloat":0.0},)"
    R"({"dataName":"lastLevelLanguage","valueString":"{\"private_ad\":[12,3,0,0]}","valueInt":0,"valueFloat":0.0},)"
    R"({"dataName":"musicMute","valueString":"","valueInt":1,"valueFloat":0.0},)"
    R"({"dataName":"userFoundWord","valueString":"{\"private_ad\":[1.5,2.25]}","valueInt":0,"valueFloat":0.1},)"
    R"({"dataName":"myaccountdata","valueString":"{\"name\":\"Zoë \\\"Z\\\"\"}","valueInt":-7,"valueFloat":1234.5}]})";

// Gives a test a data manager whose preferences are in place before the harness is built, because
// the record is read at construction and not on a frame. Members are destroyed in reverse order,
// so the harness goes before the CoreScene its options were built from.
struct Store {
    CoreScene core;
    std::unique_ptr<GameHarness> h;
    explicit Store(std::map<std::string, std::string> prefs = {}) {
        CoreSceneOptions o;
        o.withMode = false;
        h = std::make_unique<GameHarness>(coretest::Options(core, o, std::move(prefs)));
    }
    // The text the preferences hold, which changes only on a save; EncodeRecord gives the text of
    // the entries as they are now. Tests compare the two to tell a written record from one still
    // in memory.
    std::string Saved() { return h->Prefs().GetString("data"); }
};

} // namespace

// The five entries cover the cases an upgrade must survive: a plain number, JSON text escaped
// inside a string slot, non-ASCII letters, a negative integer and a float with a fraction.
TEST(DataManager, RecordOfTheEarlierGameLoadsAndSavesUnchanged) {
    Store s({{"data", kEarlierRecord}});
    auto& d = *s.core.data;
    EXPECT_FALSE(d.IsDefault());
    EXPECT_EQ(d.GetInt("gold", 0), 250);
    EXPECT_TRUE(d.GetBool("musicMute", false));
    EXPECT_FLOAT_EQ(d.GetFloat("userFoundWord", 9.f), 0.1f);
    EXPECT_EQ(d.GetString("myaccountdata"), "{\"name\":\"Zoë \\\"Z\\\"\"}");
    // One key carries three independent slots: myaccountdata holds a text, -7 and 1234.5 at once,
    // and each getter picks its own.
    EXPECT_EQ(d.GetInt("myaccountdata", 0), -7);
    EXPECT_FLOAT_EQ(d.GetFloat("myaccountdata"), 1234.5f);
    // Every key read above exists, so no getter added an entry or stored its default, and the
    // encoded text must match byte for byte.
    EXPECT_EQ(d.EncodeRecord(), kEarlierRecord);
}

// The record is written by hand for speed; it must be the very text the JSON library writes for the
// same entries, whatever the keys and values hold.
TEST(DataManager, TheRecordIsTheTextTheJsonLibraryWrites) {
    struct Entry {
        std::string name, text;
        int number;
        float value;
    };
    // Each entry stresses one part of the writer: escapes, control characters, invalid UTF-8, the
    // limits of int, and floats that are huge, tiny or not finite. The control string gives its
    // length of 8 and appends the zero byte separately, since a plain literal would end at the
    // first zero.
    const std::vector<Entry> entries = {
        {"plain", "", 0, 0.f},
        {"quotes \"and\" \\ slashes /", "{\"private_ad\":[\"a\\\"b\"]}", -1, 0.5f},
        {"controls", std::string("\b\f\n\r\t\x01\x1f\x7f", 8) + std::string(1, '\0') + "end", 7, -0.f},
        {"accents", "Zoë, ñandú, Straße, perché", std::numeric_limits<int>::min(), 1e-7f},
        {"broken UTF-8", "caf\xc3 \xff\xfe end", std::numeric_limits<int>::max(), 3.f},
        {"floats", "x", 1, std::numeric_limits<float>::max()},
        {"not a number", "x", 2, std::numeric_limits<float>::quiet_NaN()},
        {"infinite", "x", 3, -std::numeric_limits<float>::infinity()},
        {"tiny", "x", 4, std::numeric_limits<float>::denorm_min()},
        {"\xe2\x82\xac key with a euro", "1234.5", 5, 1234.5f},
    };
    Store s;
    std::vector<nlohmann::ordered_json> reference;
    // The three setters share a name, so each pass fills the slots of one entry, and the entries
    // follow the order of the vector.
    for (const Entry& e : entries) {
        s.core.data->SetString(e.name, e.text);
        s.core.data->SetInt(e.name, e.number);
        s.core.data->SetFloat(e.name, e.value);
        // ordered_json keeps members in insertion order, while the default json type sorts them by
        // name; the record needs dataName first and valueFloat last.
        nlohmann::ordered_json o = nlohmann::ordered_json::object();
        o["dataName"] = e.name;
        o["valueString"] = e.text;
        o["valueInt"] = e.number;
        o["valueFloat"] = JsonArray::FloatValue(e.value);
        reference.push_back(std::move(o));
    }
    // The store holds the keys the harness's scene read at start-up first.
    const std::string encoded = s.core.data->EncodeRecord();
    // Cuts the 15 characters of the opening from the reference and leaves its elements with the
    // closing brackets. Only the end of the record is compared, so entries stored ahead of these
    // do not matter.
    const std::string expectedTail =
        JsonArray::ToJson(reference).substr(std::string("{\"private_ad\":[").size());
    // Has to stop the test on failure: the sizes are unsigned, so the subtraction below would wrap
    // to a huge offset and substr would throw.
    ASSERT_GE(encoded.size(), expectedTail.size());
    EXPECT_EQ(encoded.substr(encoded.size() - expectedTail.size()), expectedTail);
    EXPECT_EQ(encoded.substr(0, 15), "{\"private_ad\":[");
    auto back = DataManager::DecodeRecord(encoded);
    EXPECT_TRUE(back.readable);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(back.problems.empty()) << back.problems.front();
}

TEST(DataManager, FloatsAreWrittenInTheirShortestForm) {
    const std::vector<std::pair<float, std::string>> cases = {{0.f, "0.0"},     {0.1f, "0.1"},
                                                              {3.f, "3.0"},     {-2.5f, "-2.5"},
                                                              {1e-7f, "1e-07"}, {123456.79f, "123456.79"}};
    // A fresh store for each value keeps f the only entry, which lets the whole record be compared
    // as text.
    for (auto& [value, text] : cases) {
        Store s;
        s.core.data->SetFloat("f", value);
        EXPECT_EQ(s.core.data->EncodeRecord(),
                  R"({"private_ad":[{"dataName":"f","valueString":"","valueInt":0,"valueFloat":)" + text +
                      "}]}")
            << value;
        // And it reads back as the same float.
        Store again({{"data", s.core.data->EncodeRecord()}});
        // Exact equality and not EXPECT_FLOAT_EQ, which would accept a neighbouring float: the
        // shortest text must still identify this very value.
        EXPECT_EQ(again.core.data->GetFloat("f"), value);
    }
}

// A getter that misses its key creates the entry with the default it was given, so reads alone
// decide what the first save holds. The order is that of first use: gold, name, hint.
TEST(DataManager, FirstRunSavesEveryDefaultReadInStoreOrder) {
    Store s;
    auto& d = *s.core.data;
    EXPECT_TRUE(d.IsDefault());
    EXPECT_EQ(d.GetInt("gold", 100), 100);
    d.SetString("name", "Ana");
    EXPECT_FALSE(d.GetBool("hint", false));
    EXPECT_EQ(d.GetString("gold", "default"), ""); // the key exists; its string slot was created empty
    d.SaveData();
    // No frame ran, so no other manager has read a key yet.
    EXPECT_EQ(s.Saved(),
              coretest::Record({{"gold", "", 100, 0.f}, {"name", "Ana", 0, 0.f}, {"hint", "", 0, 0.f}}));
    // The defaults are saved by now, yet the answer stays true; it tells how this run began, not
    // what the preferences hold.
    EXPECT_TRUE(d.IsDefault()); // fixed at load
}

TEST(DataManager, BooleansAreOneAndZero) {
    Store s({{"data", coretest::Record({{"two", "", 2, 0.f}})}});
    auto& d = *s.core.data;
    // Only the number 1 reads as true. The key exists with 2, so the result is false and the
    // default of true is not used either.
    EXPECT_FALSE(d.GetBool("two", true));
    d.SetBool("two", true);
    EXPECT_EQ(d.GetInt("two"), 1);
    d.SetBool("two", false);
    // An existing 0 is a value, not a gap, so the default of 5 must not replace it.
    EXPECT_EQ(d.GetInt("two", 5), 0);
}

// All three setters write to the same entry under k; one that replaced the entry would reset the
// slots written before it.
TEST(DataManager, EachTypedOperationKeepsTheOtherSlots) {
    Store s;
    auto& d = *s.core.data;
    d.SetInt("k", 7);
    d.SetString("k", "text");
    d.SetFloat("k", 0.5f);
    EXPECT_EQ(d.GetInt("k"), 7);
    EXPECT_EQ(d.GetString("k"), "text");
    EXPECT_EQ(d.GetFloat("k"), 0.5f);
}

// The repeated a is dropped at load with its text and its 3, the first one keeps its place ahead
// of b, and a new key goes to the end.
TEST(DataManager, DuplicateKeysLoadTheFirstAndSaveOnce) {
    const auto record =
        coretest::Record({{"a", "first", 1, 0.f}, {"b", "", 2, 0.f}, {"a", "second", 3, 0.f}});
    Store s({{"data", record}});
    auto& d = *s.core.data;
    EXPECT_EQ(d.GetString("a"), "first");
    EXPECT_EQ(d.GetInt("a"), 1);
    d.SetInt("c", 4);
    EXPECT_EQ(d.EncodeRecord(),
              coretest::Record({{"a", "first", 1, 0.f}, {"b", "", 2, 0.f}, {"c", "", 4, 0.f}}));
    EXPECT_TRUE(s.core.data->BrokenRecordKey().empty()); // a duplicate is no damage
}

TEST(DataManager, AnUnreadableRecordIsKeptAsideAndTheStoreStartsEmpty) {
    // Four ways to fail: text cut off in the middle, JSON whose top level is a list, an object
    // without the private_ad list, and text that is no JSON.
    const std::vector<std::string> broken = {"{\"private_ad\":[{\"dataName\":\"gold\"", "[1,2,3]",
                                             "{\"other\":[]}", "not json at all"};
    for (const auto& text : broken) {
        // Must exist before the store, since the load and its log lines happen while the store is
        // built.
        LogCapture quiet;
        Store s({{"data", text}});
        quiet.Stop();
        auto& d = *s.core.data;
        EXPECT_TRUE(d.IsDefault()) << text;
        EXPECT_FALSE(d.HasKey("gold"));
        // The key ends in a date and time that is the same on each run, so it can be spelled out.
        // The test stops here on failure because the checks below read through this key.
        ASSERT_EQ(d.BrokenRecordKey(), "data_broken_2026-03-15T10:00:00") << text;
        EXPECT_EQ(s.h->Prefs().GetString(d.BrokenRecordKey()), text);
        // Saving writes a fresh record and leaves the kept text alone.
        d.SetInt("gold", 5);
        d.SaveData();
        EXPECT_EQ(s.h->Prefs().GetString(d.BrokenRecordKey()), text);
        EXPECT_NE(s.Saved(), text);
    }
}

// Three kinds of damage in one record: the element 5 is no object, lives has text in an integer
// slot, and speed has a float out of range. Only the bad parts are lost, so gold and the good
// slots of the other entries stay.
TEST(DataManager, ARecordWithADamagedEntryKeepsTheRestAndACopy) {
    const std::string text =
        R"({"private_ad":[{"dataName":"gold","valueString":"","valueInt":9,"valueFloat":0.0},)"
        R"(5,{"dataName":"lives","valueInt":"three"},{"dataName":"speed","valueInt":2,"valueFloat":1e300}]})";
    LogCapture quiet;
    // The key the load would choose for its copy is already taken, which forces it to find another
    // name.
    Store s(std::map<std::string, std::string>{{"data", text}, {"data_broken_2026-03-15T10:00:00", "older"}});
    quiet.Stop();
    auto& d = *s.core.data;
    EXPECT_FALSE(d.IsDefault());
    EXPECT_EQ(d.GetInt("gold"), 9);
    EXPECT_TRUE(d.HasKey("lives"));
    // The bad slot falls back to 0, and since the entry itself was kept, the caller's default of 3
    // is not used.
    EXPECT_EQ(d.GetInt("lives", 3), 0);
    EXPECT_EQ(d.GetInt("speed"), 2);
    EXPECT_EQ(d.GetFloat("speed", 1.f), 0.f) << "a float no float can hold is dropped";
    // An earlier copy is not overwritten either.
    EXPECT_EQ(s.h->Prefs().GetString("data_broken_2026-03-15T10:00:00"), "older");
    // The taken key still holds the older text, so this can only pass when BrokenRecordKey names a
    // different one.
    EXPECT_EQ(s.h->Prefs().GetString(d.BrokenRecordKey()), text);
}

// Absent slots become an empty string and 0.0, and the unknown member extra is left out of the
// next save. Neither counts as damage, so no copy is kept.
TEST(DataManager, MissingMembersTakeTheirDefaults) {
    Store s(std::map<std::string, std::string>{
        {"data", R"({"private_ad":[{"dataName":"gold","valueInt":3,"extra":true}]})"}});
    EXPECT_EQ(s.core.data->GetInt("gold"), 3);
    EXPECT_EQ(s.core.data->EncodeRecord(), coretest::Record({{"gold", "", 3, 0.f}}));
    EXPECT_TRUE(s.core.data->BrokenRecordKey().empty());
}

TEST(DataManager, PauseResumeQuitAndRequestsSave) {
    Store s;
    int saves = 0;
    // SaveDataAction is static and outlives the store, while the handler refers to the local s;
    // the connection therefore has to end before s.h is reset.
    auto c = DataManager::SaveDataAction.Subscribe([&] {
        ++saves;
        s.core.data->SetInt("written", saves); // owners write their values before the record is encoded
    });
    s.h->Frames(1); // the store has started
    s.h->GetScene().SetPaused(true);
    EXPECT_EQ(saves, 1);
    // The handler stored 1 during this save, so equal texts show that the record was encoded after
    // the subscribers ran.
    EXPECT_EQ(s.Saved(), s.core.data->EncodeRecord());
    s.h->GetScene().SetPaused(false);
    EXPECT_EQ(saves, 2);
    s.core.data->SaveData();
    EXPECT_EQ(saves, 3);
    s.h->GetScene().Quit();
    EXPECT_EQ(saves, 4);
    const std::string saved = s.Saved();
    c.Disconnect();
    s.h.reset(); // one game at a time
    Store again({{"data", saved}});
    // Pause, resume, request and quit make four saves; reading 4 back shows that the last one also
    // carried the value its handler wrote.
    EXPECT_EQ(again.core.data->GetInt("written"), 4);
}

// Setters change only the entries in memory. The preferences do not even have the key until
// something saves.
TEST(DataManager, GettersAndSettersDoNotWriteThePreferences) {
    Store s;
    s.core.data->SetInt("gold", 1);
    EXPECT_FALSE(s.h->Prefs().HasKey("data"));
}

namespace {
// Builds balanced brackets, so the text is valid JSON whose only fault is its depth: Nested(3)
// gives [[[]]].
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}
} // namespace

// A value nested a hundred thousand arrays deep is far past what any copy of it could survive on the
// stack; it is dropped like any other damage, the rest loads and the record is kept aside.
TEST(DataManager, AValueNestedFarTooDeepIsDroppedAndTheRecordKept) {
    const std::string gold = R"({"dataName":"gold","valueString":"","valueInt":9,"valueFloat":0.0})";
    const std::string deep = Nested(100000);
    struct Case {
        const char* name;
        std::string text;
        bool goldLoads;
    };
    // In the first three cases the deep value sits inside the list and only that part is lost. In
    // the last two it takes the place of the list or of the whole record, so nothing is left to
    // load gold from.
    const std::vector<Case> cases = {
        {"an element", R"({"private_ad":[)" + gold + "," + deep + "]}", true},
        {"a slot", R"({"private_ad":[)" + gold + R"(,{"dataName":"x","valueInt":)" + deep + "}]}", true},
        {"an unknown member", R"({"private_ad":[)" + gold + R"(,{"dataName":"x","more":)" + deep + "}]}",
         true},
        {"the list", R"({"private_ad":)" + deep + "}", false},
        {"the whole record", deep, false},
    };
    for (const auto& c : cases) {
        LogCapture quiet;
        Store s({{"data", c.text}});
        quiet.Stop();
        auto& d = *s.core.data;
        EXPECT_EQ(d.HasKey("gold"), c.goldLoads) << c.name;
        if (c.goldLoads) {
            EXPECT_EQ(d.GetInt("gold"), 9) << c.name;
        }
        ASSERT_FALSE(d.BrokenRecordKey().empty()) << c.name;
        EXPECT_EQ(s.h->Prefs().GetString(d.BrokenRecordKey()), c.text) << c.name;
        d.SaveData();
        EXPECT_EQ(s.h->Prefs().GetString(d.BrokenRecordKey()), c.text) << c.name;
        const std::string saved = s.Saved();
        s.h.reset();
        Store again({{"data", saved}});
        // The damage must not come back: what was saved after the load has no deep value, so the
        // next start finds nothing to keep aside.
        EXPECT_TRUE(again.core.data->BrokenRecordKey().empty()) << c.name << ": the saved record reads whole";
    }
}

TEST(DataManager, ARecordBeyondTheLimitsIsKeptAsideWhole) {
    // Well-formed JSON whose single entry has 102 members: dataName, valueInt and the hundred
    // added by the loop.
    std::string manyMembers = R"({"private_ad":[{"dataName":"gold","valueInt":9)";
    for (int i = 0; i < 100; ++i)
        manyMembers += ",\"m" + std::to_string(i) + "\":0";
    manyMembers += "}]}";
    // Passing a limit rejects the whole record, unlike a damaged entry, so even a good gold is not
    // loaded. In the second case spaces after the closing brace, which JSON allows, push the text
    // past maxBytes.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"an entry of a hundred members", manyMembers},
        {"larger than a record can be", R"({"private_ad":[{"dataName":"gold","valueInt":9}]})" +
                                            std::string(JsonArray::LIMITS.maxBytes, ' ')},
    };
    for (const auto& [name, text] : cases) {
        LogCapture quiet;
        Store s({{"data", text}});
        quiet.Stop();
        auto& d = *s.core.data;
        EXPECT_TRUE(d.IsDefault()) << name;
        EXPECT_FALSE(d.HasKey("gold")) << name;
        ASSERT_FALSE(d.BrokenRecordKey().empty()) << name;
        // Compared inside EXPECT_TRUE so that a failure does not print both of these long texts.
        EXPECT_TRUE(s.h->Prefs().GetString(d.BrokenRecordKey()) == text) << name;
    }
}

// The decoder on its own, as the load uses it: entries in order, what was dropped, and whether the
// text was a record at all.
TEST(DataManager, DecodeRecordListsWhatItDropped) {
    auto whole = DataManager::DecodeRecord(coretest::Record({{"a", "x", 1, 0.5f}, {"b", "", 2, 0.f}}));
    EXPECT_TRUE(whole.readable);
    EXPECT_TRUE(whole.problems.empty());
    ASSERT_EQ(whole.values.size(), 2u);
    EXPECT_EQ(whole.values[0].dataName, "a");
    EXPECT_EQ(whole.values[0].valueString, "x");
    EXPECT_EQ(whole.values[1].valueInt, 2);

    // Two problems but one value: the element 5 is dropped entirely, while c loses only its text
    // in valueInt and remains as an entry.
    auto damaged = DataManager::DecodeRecord(R"({"private_ad":[5,{"dataName":"c","valueInt":"x"}]})");
    EXPECT_TRUE(damaged.readable);
    EXPECT_EQ(damaged.problems.size(), 2u);
    ASSERT_EQ(damaged.values.size(), 1u);
    EXPECT_EQ(damaged.values[0].dataName, "c");

    // Valid JSON, but a list at the top is no record. The readable flag separates this from the
    // damaged case above, since both report problems.
    auto none = DataManager::DecodeRecord("[1,2]");
    EXPECT_FALSE(none.readable);
    EXPECT_TRUE(none.values.empty());
    EXPECT_FALSE(none.problems.empty());
}

// A float slot near the top of the float range: the shortest text of the largest float reads as a
// double just above it, and every number up to the rounding limit reads as the largest float, the
// same float the save wrote.
TEST(DataManager, DecodeRecordReadsFloatsAtTheEdgeOfTheRangeAsTheNearestFloat) {
    constexpr float LARGEST = std::numeric_limits<float>::max();
    // The largest float is about 3.40282347e+38 and rounding to it ends near 3.40282357e+38, so
    // 3.40282356e+38 still belongs to it. At the other end 1e-46 is under half the smallest float
    // and becomes 0 without being a problem.
    const std::vector<std::pair<std::string, float>> cases = {
        {"3.4028235e+38", LARGEST},
        {"-3.4028235e+38", -LARGEST},
        {"3.40282356e+38", LARGEST},
        {"0.1", 0.1f},
        {"1e-46", 0.f},
    };
    for (const auto& [text, expected] : cases) {
        auto r = DataManager::DecodeRecord(R"({"private_ad":[{"dataName":"f","valueFloat":)" + text + "}]}");
        ASSERT_EQ(r.values.size(), 1u) << text;
        EXPECT_TRUE(r.problems.empty()) << text;
        EXPECT_EQ(r.values[0].valueFloat, expected) << text;
    }
    // The same edge through a real save and load: a range check made on the double before rounding
    // would drop the value that the writer itself produced.
    Store s;
    s.core.data->SetFloat("f", LARGEST);
    Store again({{"data", s.core.data->EncodeRecord()}});
    EXPECT_EQ(again.core.data->GetFloat("f"), LARGEST);
}
