// The dictionary against a real HTTP server on the loopback address, through the game's own client:
// every kind of answer the service (or the network) can give, each checked in the popup, the gold and
// the cache. The server is cpp-httplib, started here; the test waits on the answers, never on a clock.
#ifdef WW_HAVE_HTTPLIB
#include <httplib.h>

#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/CurlHttpClient.h"
#include "services/DictionaryScene.h"
#include "support/LogCapture.h"

namespace {

// Buys words through the real popups while the game's curl client talks to small servers in this
// process. DictionaryServer picks its answer by the requested word, and ClosingServer drops
// connections unanswered. Each answer travels from the client into the manager's word cache, then
// to the popup's label and the gold, and the tests check all of these. Server code runs on its own
// threads, so shared counters sit behind a mutex. Servers and client are declared before the scene
// that uses them, so they outlive it.
constexpr const char* DEFINITIONS =
    R"([{"partOfSpeech":"noun","text":"a <xref>word</xref> to test with","sourceDictionary":"wiktionary",)"
    R"("sequence":"1","score":0},{"partOfSpeech":"verb","text":"to try out","sourceDictionary":"wiktionary"}])";
// The expected label for DEFINITIONS: the xref tags are gone, the records are numbered in order,
// and the second one is shown although it has no sequence or score. The trailing newlines are part
// of the compared text.
constexpr const char* SHOWN = "1. (noun) a word to test with\n\n2. (verb) to try out\n\n\n\n\n\n";

// Answers /v4/word.json/<word>/definitions by the word. "slow" waits until Release().
class DictionaryServer {
public:
    DictionaryServer() {
        // The handler is registered before the server listens, so no request can arrive without a
        // route. The bracketed part of the pattern is the word and comes back as matches[1].
        server.Get(R"(/v4/word.json/([^/]+)/definitions)",
                   [this](const httplib::Request& req, httplib::Response& res) {
                       const std::string word = req.matches[1];
                       {
                           // The lock covers only the counters and is released before answering.
                           // The "slow" branch locks the same mutex again, which would deadlock if
                           // it were still held here.
                           std::lock_guard<std::mutex> lock(mutex);
                           ++hits[word];
                           keys[word] = req.get_param_value("api_key");
                       }
                       if (word == "ok") {
                           res.set_content(DEFINITIONS, "application/json");
                       } else if (word == "empty") {
                           // A valid answer with no definitions: it leads to an entry with zero
                           // records, unlike the failures, which store one record with a status.
                           res.set_content("[]", "application/json");
                       } else if (word == "missing") {
                           res.status = 404;
                           res.set_content(R"({"message":"Not Found"})", "application/json");
                       } else if (word == "broken") {
                           res.status = 500;
                           res.set_content("oops", "text/plain");
                       } else if (word == "notjson") {
                           res.set_content("<html>surely not JSON</html>", "text/html");
                       } else if (word == "truncated") {
                           // The length promises more than comes: the connection ends inside the body.
                           res.set_content_provider(4000, "application/json",
                                                    [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                                        // Only 12 of the 4000 announced bytes are sent;
                                                        // returning false then ends the transfer, so the
                                                        // client sees a body cut short.
                                                        sink.write(R"([{"text":"cut)", 12);
                                                        return false;
                                                    });
                       } else if (word == "big") {
                           // Leading spaces are legal in JSON, so this body would parse as an
                           // empty list. Only its size, 1002 bytes over the limit, can make it
                           // fail.
                           res.set_content(std::string(DictionaryResponse::MAX_BYTES + 1000, ' ') + "[]",
                                           "application/json");
                       } else if (word == "redirect") {
                           // The client follows this to "ok" without an api_key, which overwrites
                           // the key stored for "ok". The "ok" row runs first and has checked its
                           // key by then.
                           res.set_redirect("/v4/word.json/ok/definitions?moved=1");
                       } else if (word == "slow") {
                           std::unique_lock<std::mutex> lock(mutex);
                           // The flag is tested under the lock, so a Release() that came before
                           // the request is not missed. Waiting gives up the mutex, so Hits() and
                           // Key() keep working meanwhile.
                           wake.wait(lock, [this] { return released; });
                           res.set_content(DEFINITIONS, "application/json");
                       } else {
                           res.status = 404;
                       }
                   });
        // The system picks a free port, so parallel runs do not collide. Binding happens here
        // rather than in the thread, so the port is known before Base() is used.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Bound already: a connection waits in the backlog until the loop takes it.
        for (int i = 0; i < 1000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~DictionaryServer() {
        // Release comes first, because a handler still waiting on "slow" would keep the server
        // from finishing. stop() then ends the listen loop, and the join is required since
        // destroying a running std::thread terminates the program.
        Release();
        server.stop();
        thread.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }
    void Release() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            released = true;
        }
        wake.notify_all();
    }
    int Hits(const std::string& word) {
        std::lock_guard<std::mutex> lock(mutex);
        // Handlers write this map on server threads, hence the lock. A word that was not asked for
        // yields 0, as happens for "closed", which goes to the other server.
        return hits[word];
    }
    std::string Key(const std::string& word) {
        std::lock_guard<std::mutex> lock(mutex);
        return keys[word];
    }

private:
    // The mutex and the maps are declared after the thread and so destroyed before it; that works
    // only because the destructor has joined the thread by then.
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable wake;
    bool released = false;
    std::map<std::string, int> hits;
    std::map<std::string, std::string> keys;
};

// Takes a connection and closes it without a word.
class ClosingServer {
public:
    ClosingServer() {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Zeroed, so the port is 0 and the system chooses one; getsockname below reads back which
        // it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 4);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        thread = std::thread([this] {
            while (!stopping) {
                pollfd fd{listener, POLLIN, 0};
                // The wait is limited to 20 ms so that the loop looks at stopping regularly; a
                // blocking accept would leave the destructor's join hanging.
                if (::poll(&fd, 1, 20) > 0) {
                    const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                    if (client >= 0)
                        ::close(client);
                }
            }
        });
    }
    ~ClosingServer() {
        // The listener is closed only after the join, because the thread polls that descriptor
        // until it ends.
        stopping = true;
        thread.join();
        ::close(listener);
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }

private:
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread thread;
};

struct Outcome {
    const char* word;
    bool closedConnection;
    std::size_t records;
    // 0 marks a definition that was read, 404 an answer that could not be used, even a 500 or a
    // page that is not JSON, and -1 a transfer that failed.
    int firstStatus;
    bool meaningsShown; // the shown group, else the "no meaning" group
    // Compared even when the meanings group is hidden: after a failed transfer the label holds the
    // 404 text while the "no meaning" group is what shows.
    const char* text;   // the meanings label
    bool charged;
};

TEST(DictionaryHttpTest, EveryAnswerOfTheServiceShowsChargesAndCachesAsItShould) {
    DictionaryServer server;
    ClosingServer closing;
    const Outcome outcomes[] = {
        {"ok", false, 2, 0, true, SHOWN, true},
        {"redirect", false, 2, 0, true, SHOWN, true},
        {"empty", false, 0, 0, false, "", false},
        {"missing", false, 1, 404, true, "404 Not Found\n\n\n\n\n\n", false},
        {"broken", false, 1, 404, true, "404 Not Found\n\n\n\n\n\n", false},
        {"notjson", false, 1, 404, true, "404 Not Found\n\n\n\n\n\n", false},
        {"truncated", false, 1, -1, false, "404 Not Found\n\n\n\n\n\n", false},
        {"big", false, 1, -1, false, "404 Not Found\n\n\n\n\n\n", false},
        {"closed", true, 1, -1, false, "404 Not Found\n\n\n\n\n\n", false},
    };
    for (const auto& o : outcomes) {
        SCOPED_TRACE(o.word);
        // The options keep only a pointer to the client, so it is declared before the scene and
        // destroyed after it.
        ww::CurlHttpClient http;
        GameHarnessOptions options;
        options.http = &http;
        DictionaryScene s(options);
        LogCapture log;
        s.manager->SetOfflineDictionary(nullptr); // the service alone answers here
        s.manager->Configure(o.closedConnection ? closing.Base() : server.Base(), DictionaryScene::KEY);
        ASSERT_TRUE(s.manager->IsOnlineConfigured());
        s.popups->Show(DictionaryPurchasePopup::POPUP_ID, DictionaryOffer{o.word, true});
        s.harness->Advance(0.5f);
        EXPECT_EQ(s.purchase->GoldValue(), 20);
        ASSERT_TRUE(s.harness->Tap("popups/dictionarypurchase/card/buy"));
        // The cache is keyed by the upper-case word, while the server is asked for the lower-case
        // one.
        const std::string upper = TextCase::ToUpper(o.word);
        ASSERT_TRUE(s.WaitForEntry(upper));
        s.harness->Advance(0.5f);

        const auto& entry = s.manager->GetWordListInks().at(upper);
        ASSERT_EQ(entry.size(), o.records);
        // The "empty" row has an entry without records, and front() may not be called on it.
        if (!entry.empty()) {
            EXPECT_EQ(entry.front().statusCode, o.firstStatus);
        }
        EXPECT_TRUE(s.Open(DictionaryPopup::POPUP_ID));
        EXPECT_FALSE(s.Open(DictionaryPurchasePopup::POPUP_ID));
        EXPECT_FALSE(s.Active("popups/dictionary/card/loading"));
        EXPECT_EQ(s.Active("popups/dictionary/card/meanings"), o.meaningsShown);
        EXPECT_EQ(s.Active("popups/dictionary/card/nomeaning"), !o.meaningsShown);
        EXPECT_EQ(s.Meanings(), o.text);
        // The scene begins with 200 gold and the price is 20: a word with meanings leaves 180,
        // while an empty or failed answer costs nothing.
        EXPECT_EQ(s.gold, o.charged ? 180 : 200);
        EXPECT_EQ(s.Bought(o.word), o.charged);

        // Cached for the run: asking again sends nothing.
        const int hits = server.Hits(o.word);
        // Both spellings must find the same entry. Failed answers are cached too, so they are not
        // asked for again either.
        s.manager->GetWord(o.word);
        s.manager->GetWord(upper);
        s.harness->Frames(3);
        EXPECT_EQ(server.Hits(o.word), hits);
        // ClosingServer does not read the request, so there is no key to compare in that row.
        if (!o.closedConnection) {
            EXPECT_EQ(server.Key(o.word), DictionaryScene::KEY);
        }
        // The key travels in the request address, so each captured line is searched in case an
        // error message quotes that address.
        for (const auto& line : log.Lines())
            EXPECT_EQ(line.find(DictionaryScene::KEY), std::string::npos) << line;
    }
}

TEST(DictionaryHttpTest, AnAnswerAfterTheWaitIsStillCachedAndChargedOnlyThen) {
    DictionaryServer server;
    ww::CurlHttpClient http;
    GameHarnessOptions options;
    options.http = &http;
    DictionaryScene s(options);
    s.manager->SetOfflineDictionary(nullptr);
    s.manager->Configure(server.Base(), DictionaryScene::KEY);
    s.popups->Show(DictionaryPurchasePopup::POPUP_ID, DictionaryOffer{"slow", true});
    s.harness->Advance(0.5f);
    ASSERT_TRUE(s.harness->Tap("popups/dictionarypurchase/card/buy"));
    s.harness->Advance(1.f);
    EXPECT_TRUE(s.Active("popups/dictionary/card/loading"));
    EXPECT_TRUE(s.popup->IsUpdate());
    // This advances the harness's frames, not the wall clock; the request stays pending on the
    // server thread throughout.
    s.harness->Advance(4.f); // five seconds of play, and the server still holds its answer
    EXPECT_FALSE(s.popup->IsUpdate());
    EXPECT_FALSE(s.Active("popups/dictionary/card/loading"));
    EXPECT_TRUE(s.Active("popups/dictionary/card/nomeaning"));
    EXPECT_FALSE(s.Active("popups/dictionary/card/meanings"));
    // Giving up stores nothing. A "no meaning" entry here would stand in the cache in place of the
    // late answer.
    EXPECT_FALSE(s.manager->GetWordListInks().contains("SLOW"));
    EXPECT_EQ(s.gold, 200); // nothing shown yet, nothing paid

    server.Release();
    ASSERT_TRUE(s.WaitForEntry("SLOW"));
    EXPECT_EQ(s.manager->GetWordListInks().at("SLOW").size(), 2u);
    // The 20 gold are taken when the answer lands, even though the popup has already stopped
    // waiting.
    EXPECT_EQ(s.gold, 180);
    EXPECT_TRUE(s.Bought("slow"));
    // The next opening shows the meanings at once.
    s.popups->Hide(DictionaryPopup::POPUP_ID);
    // Lets the exit finish, so that the next Show is a fresh opening that takes its text from the
    // cache.
    s.harness->Advance(0.5f);
    s.popups->Show(DictionaryPopup::POPUP_ID, DictionaryOffer{"slow", true});
    s.harness->Advance(0.5f);
    EXPECT_TRUE(s.Active("popups/dictionary/card/meanings"));
    EXPECT_EQ(s.Meanings(), SHOWN);
}

} // namespace
#endif
