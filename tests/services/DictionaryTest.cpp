// The dictionary without a network: reading the service's answer, the request's address, the packaged
// offline file, the popups' texts and prices, the board's cell-press rules and the purchases.
#include <gtest/gtest.h>

#include <cstring>

#include "core/WordData.h"
#include "platform/HttpUrl.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Paths.h"
#include "services/DictionaryScene.h"
#include "support/FakeAdMediation.h"
#include "support/FakeHttpClient.h"

namespace {

TEST(DictionaryResponseTest, ReadsDefinitionsByNameAndRefusesWhatIsNoList) {
    // The list has four elements, but the bare number 3 is no object and is dropped, so three
    // definitions remain. Positions count from 1 in the order of the answer, the part of speech
    // gets its brackets while parsing, and xref tags go while the text inside them stays.
    auto r = DictionaryResponse::Parse(
        R"([{"partOfSpeech":"noun","text":"a <xref>tame</xref> animal <xref>kept</xref>","extra":[1,2],)"
        R"("sourceDictionary":"wiktionary"},{"text":7,"partOfSpeech":null,"statusCode":-1},3,)"
        R"({"statusCode":404,"text":"x"}])");
    ASSERT_TRUE(r.Ok()) << r.error;
    ASSERT_EQ(r.definitions.size(), 3u);
    EXPECT_EQ(r.definitions[0].position, 1);
    EXPECT_EQ(r.definitions[0].partOfSpeech, "(noun)");
    EXPECT_EQ(r.definitions[0].text, "a tame animal kept");
    EXPECT_EQ(r.definitions[0].sourceDictionary, "wiktionary");
    EXPECT_EQ(r.definitions[1].position, 2);
    EXPECT_EQ(r.definitions[1].text, "");      // a member of the wrong kind is ignored
    EXPECT_EQ(r.definitions[1].statusCode, 0); // only a lookup that failed is negative
    EXPECT_EQ(r.definitions[2].statusCode, 404);

    // One byte over the limit. The loop's inputs also cover an object in place of a list, text
    // that is no JSON, a list cut off in the middle and an empty body. A refusal must set the
    // error and leave no half-read definitions behind.
    const std::string tooLong(DictionaryResponse::MAX_BYTES + 1, ' ');
    for (const std::string& bad :
         {std::string("{}"), std::string("not json"), std::string("[{\"text\":"), std::string(""), tooLong}) {
        auto refused = DictionaryResponse::Parse(bad);
        // The message is cut to 40 characters because the oversized input would otherwise be
        // printed whole on a failure.
        EXPECT_FALSE(refused.Ok()) << bad.substr(0, 40);
        EXPECT_TRUE(refused.definitions.empty());
    }
    // An empty list is a valid answer with no definitions, which callers must be able to tell from
    // a refused one.
    EXPECT_TRUE(DictionaryResponse::Parse("[]").Ok());
    // Nested past the reader's depth: nothing of it is a definition.
    EXPECT_TRUE(DictionaryResponse::Parse(std::string(40, '[') + std::string(40, ']')).definitions.empty());
}

TEST(DictionaryRequestTest, TheWordIsLowerCasedAndEveryOtherByteEscaped) {
    const std::string key = DictionaryScene::KEY;
    const std::string query = std::string(DictionaryWordManager::REQUEST_QUERY) + key;
    // Only letters pass through as they are; digits and dots are escaped too, so 1 becomes %31. A
    // word can therefore neither climb the path with ../ nor start a query or fragment with ? or
    // #. The two UTF-8 bytes of the accented letter are escaped one by one. The last word is built
    // with its length, 7, because it contains a zero byte at which a plain C string would end.
    const struct {
        std::string word, path;
    } cases[] = {
        {"DoG", "dog"},
        {"o'neil", "o%27neil"},
        {"a b", "a%20b"},
        {"../x", "%2E%2E%2Fx"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"?a=1&b#c", "%3Fa%3D%31%26b%23c"},
        {std::string("n\r\nul\0l", 7), "n%0D%0Aul%00l"},
    };
    for (const auto& c : cases) {
        const std::string url = DictionaryWordManager::RequestUrl("https://api.example.org", c.word, key);
        EXPECT_EQ(url, "https://api.example.org/v4/word.json/" + c.path + query);
        // The escaped address must also be accepted by the URL check, even for words with line
        // breaks or a zero byte.
        EXPECT_TRUE(ww::HttpUrl::IsAllowed(url)) << url;
    }
    // A valid key has 49 characters. The first bad one has 48; the other two keep the length but
    // start with a capital or with &, which would begin another parameter in the query.
    EXPECT_TRUE(DictionaryWordManager::IsValidKey(key));
    EXPECT_FALSE(DictionaryWordManager::IsValidKey(key.substr(1)));
    EXPECT_FALSE(DictionaryWordManager::IsValidKey("A" + key.substr(1)));
    EXPECT_FALSE(DictionaryWordManager::IsValidKey("&" + key.substr(1)));
}

// Bytes of a dictionary file: the words (sorted by the caller) with their blocks.
std::string DictionaryBytes(const std::vector<std::pair<std::string, std::string>>& words) {
    // Writes the low byte first whatever the machine's own byte order: 300 becomes 2C 01 00 00.
    auto u32 = [](std::uint32_t v) {
        std::string s(4, '\0');
        for (int i = 0; i < 4; ++i)
            s[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    std::string index, data;
    // The header takes 16 bytes (8 of signature, 4 for the count, 4 of zero) and each index record
    // 32 (24 for the word, 4 for the offset, 4 for the length). With two words the first block
    // starts at 16 + 64 = 80.
    const std::size_t start = 16 + 32 * words.size();
    for (const auto& [word, block] : words) {
        std::string padded = word;
        // Zero bytes fill the fixed field. A word of more than 24 bytes would be cut here, so
        // callers pass shorter ones.
        padded.resize(24, '\0');
        // Offsets count from the start of the file and are taken before the block is appended. In
        // the CAT and DOG file the CAT block is 43 bytes long, so DOG gets 80 + 43 = 123.
        index += padded + u32(static_cast<std::uint32_t>(start + data.size())) +
                 u32(static_cast<std::uint32_t>(block.size()));
        data += block;
    }
    return std::string("WWDICT1\n") + u32(static_cast<std::uint32_t>(words.size())) + u32(0) + index + data;
}

TEST(OfflineDictionaryTest, FindsWordsInAnyCaseAndNothingElse) {
    std::string error;
    auto d = OfflineDictionary::FromBytes(
        DictionaryBytes(
            {{"CAT", "noun\ta small cat\nverb\tto vomit\nbroken line\n"}, {"DOG", "noun\ta dog\n"}}),
        "test.dict", &error);
    ASSERT_TRUE(d) << error;
    auto cat = d->Find("cAt");
    ASSERT_TRUE(cat.found);
    ASSERT_EQ(cat.meanings.size(), 2u); // the line without a tab is skipped
    EXPECT_EQ(cat.meanings[1].position, 2);
    EXPECT_EQ(cat.meanings[1].partOfSpeech, "(verb)");
    EXPECT_EQ(cat.meanings[1].text, "to vomit");
    EXPECT_EQ(cat.meanings[1].statusCode, WordInkData::STATUS_OK);
    EXPECT_TRUE(d->Find("DOG").found);
    // The misses are an absent word, an empty one, one with a digit, one with a trailing blank,
    // one longer than the 24-byte field, and CA, which only begins a stored word. A match must
    // cover the whole word.
    for (const std::string& word : {std::string("COW"), std::string(), std::string("D0G"),
                                    std::string("DOG "), std::string(30, 'A'), std::string("CA")})
        EXPECT_FALSE(d->Find(word).found) << word;
}

TEST(OfflineDictionaryTest, ABrokenFileIsRefusedWithItsName) {
    const std::string good = DictionaryBytes({{"CAT", "noun\tcat\n"}});
    std::string badOffset = good;
    // Byte 40 is the low byte of the first record's offset, which was 16 + 32 = 48 and now reads
    // 2.
    badOffset[16 + 24] = 2; // the entry starts inside the header
    std::string longEntry = good;
    // This is the third byte of the length, so the 9 bytes of the entry become 9 + 2 * 65536 =
    // 131081.
    longEntry[16 + 28 + 2] = 2; // 128 kB
    std::string pastEnd = good;
    // The low byte of the length turns 9 into 100. The entry starts at 48 in a file of 57 bytes,
    // so it would end at 148.
    pastEnd[16 + 28] = 100; // the entry runs past the end
    // The flag separates two moments of detection: a bad signature, count or index stops the file
    // from opening, while a bad entry shows only when its word is looked up. The count in the
    // fourth case is 0x0FFFFFFF, about 268 million records in a file of 16 bytes.
    const struct {
        std::string bytes;
        bool opens;
    } cases[] = {
        {"", false},
        {"WWDICT2\n" + good.substr(8), false},
        {good.substr(0, 20), false},                                                  // the index is cut
        {std::string("WWDICT1\n\xff\xff\xff\x0f", 12) + std::string(4, '\0'), false}, // too many words
        {badOffset, true},
        {longEntry, true},
        {pastEnd, true},
    };
    for (const auto& c : cases) {
        std::string error;
        auto d = OfflineDictionary::FromBytes(c.bytes, "broken.dict", &error);
        // This has to be an assertion that stops the test, since the code below uses the
        // dictionary whenever it exists.
        ASSERT_EQ(static_cast<bool>(d), c.opens) << error;
        if (!d) {
            EXPECT_NE(error.find("broken.dict"), std::string::npos) << error;
            continue;
        }
        // A damaged entry counts as not found, but the lookup carries an error with the file's
        // name, so the damage does not pass for an unknown word.
        auto lookup = d->Find("CAT");
        EXPECT_FALSE(lookup.found);
        EXPECT_NE(lookup.error.find("broken.dict"), std::string::npos);
    }
    std::string error;
    EXPECT_FALSE(OfflineDictionary::Open("no/such/file.dict", &error));
    EXPECT_NE(error.find("no/such/file.dict"), std::string::npos);
}

TEST(OfflineDictionaryTest, ThePackagedFileKnowsTheWordsOfTheFirstLevel) {
    std::string error;
    auto d =
        OfflineDictionary::Open(ww::DefaultDataDirectory() / DictionaryWordManager::OFFLINE_FILE, &error);
    ASSERT_TRUE(d) << error;
    for (const char* word : {"DOWN", "WON", "NOW", "DON", "RAN", "BOXES"}) {
        auto lookup = d->Find(word);
        EXPECT_TRUE(lookup.found) << word;
        // A damaged entry would set the error, so an empty one shows that the word's entry was
        // read properly.
        EXPECT_TRUE(lookup.error.empty());
    }
}

WordData Word(const std::string& text, bool completed) {
    WordData w;
    w.word = text;
    w.SetFoundWord(completed);
    return w;
}

TEST(DictionaryFlowTest, ACellOffersTheFirstWordNotBoughtElseShowsTheFirstWord) {
    DictionaryScene s;
    // A purchase is saved under the prefix and the lower-case word. With dog marked as bought, GOD
    // is the first word left to offer.
    s.data->SetBool("Dictionary_dog", true);
    WordData dog = Word("DOG", true), god = Word("GOD", false);
    DictionaryBuilder::OpenForWords({&dog, &god});
    s.harness->Advance(0.5f);
    ASSERT_TRUE(s.Open(DictionaryPurchasePopup::POPUP_ID));
    EXPECT_EQ(s.purchase->WordShown().word, "GOD");
    // A word not yet found on the board costs 120, a found one 20, as the next test shows.
    EXPECT_EQ(s.purchase->GoldValue(), 120); // not found yet
    // A word the player has not found is masked with one star per letter, so the offer does not
    // give away the answer.
    EXPECT_EQ(s.purchase->inforText->text, "Want to see the meaning of \"***\"?");
    EXPECT_EQ(s.purchase->dictionaryWatchVideoText->text,
              "Watch a video to see the meaning of \"***\" for free");
    // Both words were looked up ahead (no key: from the packaged file).
    EXPECT_TRUE(s.manager->GetWordListInks().contains("DOG"));
    EXPECT_TRUE(s.manager->GetWordListInks().contains("GOD"));

    s.popups->HideAllPopUpActive();
    s.harness->Advance(0.5f);
    // Now both words are bought and nothing is left to sell, so the same call opens the meanings
    // of the first word and takes no gold.
    s.data->SetBool("Dictionary_god", true);
    DictionaryBuilder::OpenForWords({&dog, &god});
    s.harness->Advance(0.5f);
    EXPECT_FALSE(s.Open(DictionaryPurchasePopup::POPUP_ID));
    ASSERT_TRUE(s.Open(DictionaryPopup::POPUP_ID));
    EXPECT_EQ(s.popup->keyDictionaryText->text, "DOG");
    EXPECT_TRUE(s.Active("popups/dictionary/card/meanings"));
    // Searching backwards from position 0 can match only at the start, so this checks how the text
    // begins.
    EXPECT_EQ(s.Meanings().rfind("1. (noun) a member of the genus Canis", 0), 0u) << s.Meanings();
    EXPECT_EQ(s.gold, 200);
}

TEST(DictionaryFlowTest, BuyingFromThePackagedFileChargesAndSavesAtOnce) {
    DictionaryScene s;
    // The mixed case is deliberate: the popup shows DOWN, while the purchase is saved under down.
    s.popups->Show(DictionaryPurchasePopup::POPUP_ID, DictionaryOffer{"Down", true});
    s.harness->Advance(0.5f);
    EXPECT_EQ(s.purchase->inforText->text, "Want to see the meaning of \"DOWN\"?");
    EXPECT_EQ(s.purchase->costText->text, "20");
    ASSERT_TRUE(s.harness->Tap("popups/dictionarypurchase/card/buy"));
    s.harness->Advance(0.5f);
    EXPECT_EQ(s.gold, 180);
    EXPECT_TRUE(s.Bought("down"));
    // Reads the raw preference store instead of the data manager, which proves that the purchase
    // was written out and not just held in memory.
    EXPECT_NE(s.harness->Prefs().GetString("data").find("Dictionary_down"), std::string::npos);
    EXPECT_TRUE(s.Open(DictionaryPopup::POPUP_ID));
    EXPECT_TRUE(s.Active("popups/dictionary/card/meanings"));

    // Not enough gold: nothing happens.
    s.popups->HideAllPopUpActive();
    // The word is not found yet and costs 120, so 100 gold is too little although it would pay for
    // a found word.
    s.gold = 100;
    s.popups->Show(DictionaryPurchasePopup::POPUP_ID, DictionaryOffer{"won", false});
    s.harness->Advance(0.5f);
    ASSERT_TRUE(s.harness->Tap("popups/dictionarypurchase/card/buy"));
    s.harness->Advance(0.5f);
    EXPECT_EQ(s.gold, 100);
    EXPECT_FALSE(s.Bought("won"));
    EXPECT_TRUE(s.Open(DictionaryPurchasePopup::POPUP_ID));
}

TEST(DictionaryFlowTest, AVideoBuysOnlyWhenWatchedToTheEnd) {
    DictionaryScene s;
    // The fake's result must be set before the tap, because the tap starts the video.
    s.harness->Ads().nextVideoResult = ww::FakeAdMediation::VideoResult::Skipped;
    s.popups->Show(DictionaryPurchasePopup::POPUP_ID, DictionaryOffer{"now", true});
    s.harness->Advance(0.5f);
    ASSERT_TRUE(s.harness->Tap("popups/dictionarypurchase/card/watch"));
    s.harness->Advance(1.f);
    EXPECT_FALSE(s.Bought("now"));
    EXPECT_TRUE(s.Open(DictionaryPurchasePopup::POPUP_ID));
    s.harness->Ads().nextVideoResult = ww::FakeAdMediation::VideoResult::Completed;
    s.harness->Advance(1.f); // the watch button waits a moment after a press
    ASSERT_TRUE(s.harness->Tap("popups/dictionarypurchase/card/watch"));
    s.harness->Advance(1.f);
    EXPECT_TRUE(s.Bought("now"));
    // The video replaces the payment, so the gold stays at its starting amount.
    EXPECT_EQ(s.gold, 200);
    EXPECT_TRUE(s.Open(DictionaryPopup::POPUP_ID));
}

TEST(DictionaryFlowTest, TheServiceIsAskedInLowerCaseAndItsFailureFallsBackToThePackagedFile) {
    DictionaryScene s;
    // The trailing slash is on purpose: the expected addresses have a single slash before v4.
    // Setting a key is what makes lookups go to the service instead of straight to the packaged
    // file.
    s.manager->Configure("https://api.example.org/", DictionaryScene::KEY);
    const std::string base = "https://api.example.org/v4/word.json/";
    // Both words get a server error, but only down is in the packaged file, so the two show the
    // fallback succeeding and failing.
    s.harness->Http().AddPrefixResponse(base + "down/", ww::FakeHttpClient::Ok("oops", 500));
    s.harness->Http().AddPrefixResponse(base + "zzxq/", ww::FakeHttpClient::Ok("oops", 500));
    s.harness->Http().AddPrefixResponse(base + "won/", ww::FakeHttpClient::Ok(R"([{"text":"late"}])"), 3);
    s.manager->GetWord("DoWn");
    s.manager->GetWord("zzxq");
    s.manager->GetWord("won");
    s.manager->GetWord("WON"); // a second request for the same word: the first answer wins
    s.harness->Frames(6);
    // Four calls made four requests: a word whose answer is still pending is asked for again. The
    // check on WON below shows that the second answer adds no second definition.
    ASSERT_EQ(s.harness->Http().RequestedUrls().size(), 4u);
    EXPECT_EQ(s.harness->Http().RequestedUrls()[0],
              base + "down" + DictionaryWordManager::REQUEST_QUERY + DictionaryScene::KEY);
    // The reference must be to the manager's own map, since the words looked up further down are
    // read through it.
    const auto& cache = s.manager->GetWordListInks();
    ASSERT_TRUE(cache.contains("DOWN"));
    EXPECT_EQ(cache.at("DOWN").front().sourceDictionary, OfflineDictionary::SOURCE);
    ASSERT_EQ(cache.at("ZZXQ").size(), 1u); // the packaged file does not know it either
    EXPECT_EQ(cache.at("ZZXQ").front().statusCode, WordInkData::STATUS_NOT_FOUND);
    ASSERT_EQ(cache.at("WON").size(), 1u);
    EXPECT_EQ(cache.at("WON").front().text, "late");
    // Entries are keyed by the upper-case word only, whatever case the caller used.
    EXPECT_FALSE(cache.contains("DoWn"));

    // Without a network the service is not asked at all.
    ww::Reachability::SetOverride(ww::NetworkReachability::NotReachable);
    // No frame passes before the checks below, so an offline lookup has to fill its entry within
    // the call.
    s.manager->GetWord("now");
    s.manager->GetWord("qqqz");
    EXPECT_EQ(s.harness->Http().RequestedUrls().size(), 4u);
    EXPECT_EQ(cache.at("NOW").front().sourceDictionary, OfflineDictionary::SOURCE);
    // The status differs from that of ZZXQ: when the service could not be asked, the word is
    // reported as a network failure and not as unknown.
    EXPECT_EQ(cache.at("QQQZ").front().statusCode, WordInkData::STATUS_NETWORK);
}

TEST(DictionaryFlowTest, AFailedLookupIsNeverCharged) {
    DictionaryScene s;
    // With neither the packaged file nor a network, the lookup has no source left and must fail.
    s.manager->SetOfflineDictionary(nullptr);
    ww::Reachability::SetOverride(ww::NetworkReachability::NotReachable);
    s.popups->Show(DictionaryPurchasePopup::POPUP_ID, DictionaryOffer{"down", true});
    s.harness->Advance(0.5f);
    ASSERT_TRUE(s.harness->Tap("popups/dictionarypurchase/card/buy"));
    s.harness->Advance(0.5f);
    // A found word costs 20 and the wallet holds 200, so it is the failed lookup that prevents the
    // charge. The popup still opens, on its panel for a missing meaning.
    EXPECT_EQ(s.gold, 200);
    EXPECT_FALSE(s.Bought("down"));
    EXPECT_TRUE(s.Open(DictionaryPopup::POPUP_ID));
    EXPECT_TRUE(s.Active("popups/dictionary/card/nomeaning"));
}

TEST(DictionaryFlowTest, WithoutAnAnswerThePopupGivesUpAfterThreeSeconds) {
    DictionaryScene s;
    s.manager->Configure("https://api.example.org", DictionaryScene::KEY);
    // The delay is far longer than the test runs, so the request stays pending and only the
    // popup's own time limit can end the loading state.
    s.harness->Http().AddPrefixResponse("https://api.example.org/", ww::FakeHttpClient::Ok("[]"), 100000);
    s.manager->GetWord("down");
    s.popups->Show(DictionaryPopup::POPUP_ID, DictionaryOffer{"down", false});
    // The two steps enclose the limit: still loading at 2.9 seconds, given up at 3.1.
    s.harness->Advance(2.9f);
    EXPECT_TRUE(s.Active("popups/dictionary/card/loading"));
    EXPECT_EQ(s.popup->keyDictionaryText->text, "****");
    s.harness->Advance(0.2f);
    EXPECT_FALSE(s.Active("popups/dictionary/card/loading"));
    EXPECT_TRUE(s.Active("popups/dictionary/card/nomeaning"));
    EXPECT_FALSE(s.Active("popups/dictionary/card/meanings"));
}

} // namespace
