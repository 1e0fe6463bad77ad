/*
 * Tests the libcurl client over real loopback sockets, the redirect rules on their own, and the
 * scripted fake client that other tests use. LocalHttpServer answers by path on its own threads,
 * and LocalHttpsServer wraps an openssl child process. Requests go in through Get, but their
 * callbacks run inside Pump, on the test's thread, so a test sees no answer until it pumps. Fetch
 * bundles these steps for one request and returns its answer.
 */
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/CurlHttpClient.h"
#include "platform/HttpUrl.h"
#include "support/FakeHttpClient.h"

namespace ww {
namespace {

// A tiny HTTP/1.1 server on 127.0.0.1 for the client's tests. Each connection is answered on its own
// thread by path: /ok, /missing (404), /slow (waits until stopped), /big (100 kB), /redirect (to
// /ok), /redirect-ftp, /redirect-loop, /goto?ADDRESS (a redirect there). It stops by itself when
// destroyed.
class LocalHttpServer {
public:
    LocalHttpServer() {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int yes = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel choose a free port, which getsockname then reports; a fixed
        // number could clash with another process.
        address.sin_port = 0;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // Started last, because the thread uses the listener and its workers build redirect
        // addresses from port.
        acceptor = std::thread([this] { AcceptLoop(); });
    }
    ~LocalHttpServer() {
        {
            // The flag changes under the mutex so that a /slow worker cannot miss the wake between
            // testing the flag and going to sleep.
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        // The acceptor is joined before the workers because it adds to that vector; once it has
        // ended, the loop below can walk the list without it growing.
        acceptor.join();
        for (auto& worker : workers) {
            worker.join();
        }
        ::close(listener);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    int Requests() const { return requests; }

private:
    void AcceptLoop() {
        while (!Stopping()) {
            pollfd fd{listener, POLLIN, 0};
            // Waits at most 20 ms, so the loop looks at the stop flag regularly instead of hanging
            // in accept.
            if (::poll(&fd, 1, 20) <= 0) {
                continue;
            }
            const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                workers.emplace_back([this, client] { Serve(client); });
            }
        }
    }
    bool Stopping() {
        std::lock_guard<std::mutex> lock(mutex);
        return stopping;
    }
    // Reads up to the blank line that ends the headers, answers one request and closes the
    // connection. A client that goes quiet for 2 s or hangs up ends the reading early, and what
    // has arrived is answered as it stands.
    void Serve(int client) {
        std::string request;
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd fd{client, POLLIN, 0};
            if (::poll(&fd, 1, 2000) <= 0) {
                break;
            }
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) {
                break;
            }
            request.append(buffer, static_cast<std::size_t>(n));
        }
        // Counted before the reply is sent, so a test that has its answer also sees the request in
        // Requests(). Each hop of a redirect to this server counts separately.
        ++requests;
        // In "GET /ok HTTP/1.1" the first space is at 3, so start is 4; the next space is at 7,
        // and the path is the 3 characters "/ok". With no space at all, npos + 1 wraps to 0 and
        // the whole text is taken as the path, which ends in the 400 reply.
        const std::size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        std::string reply;
        if (path == "/ok") {
            reply = Response("200 OK", "hello, wheel");
        } else if (path == "/missing") {
            reply = Response("404 Not Found", "no such word");
        } else if (path == "/big") {
            reply = Response("200 OK", std::string(100 * 1024, 'x'));
        } else if (path == "/big-chunked") {
            // Chunked replies carry no Content-Length, so the client learns the size only while
            // the body arrives. Each chunk is hexadecimal 400, or 1024, bytes; fifty of them make
            // 51200.
            reply = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
            for (int i = 0; i < 50; ++i) {
                reply += "400\r\n" + std::string(1024, 'y') + "\r\n";
            }
            reply += "0\r\n\r\n";
        } else if (path == "/redirect") {
            reply = Redirect(Url("/ok"));
        } else if (path == "/redirect-ftp") {
            reply = Redirect("ftp://127.0.0.1/secret");
        } else if (path.rfind("/goto?", 0) == 0) {
            // Skips the 6 characters of "/goto?" and uses the rest unchanged as the Location.
            reply = Redirect(path.substr(6));
        } else if (path == "/redirect-loop") {
            reply = Redirect(Url("/redirect-loop"));
        } else if (path == "/slow") {
            std::unique_lock<std::mutex> lock(mutex);
            // The wait gives the mutex up while sleeping, so other workers and the destructor can
            // take it. It ends after 5 s or as soon as the server stops.
            wake.wait_for(lock, std::chrono::seconds(5), [this] { return stopping; });
            reply = Response("200 OK", "too late");
        } else {
            reply = Response("400 Bad Request", "");
        }
        std::size_t sent = 0;
        while (sent < reply.size()) {
            // send may accept only part of the reply, hence the loop. MSG_NOSIGNAL turns a
            // connection the client has already dropped into an error return; otherwise SIGPIPE
            // would end the test program.
            const ssize_t n = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                break;
            }
            sent += static_cast<std::size_t>(n);
        }
        ::close(client);
    }
    static std::string Response(const std::string& status, const std::string& body) {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }
    static std::string Redirect(const std::string& location) {
        return "HTTP/1.1 302 Found\r\nLocation: " + location +
               "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }

    int listener = -1;
    int port = 0;
    // Atomic because the worker threads raise it while the test thread reads it.
    std::atomic<int> requests{0};
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread acceptor;
    std::vector<std::thread> workers;
};

// A loopback HTTPS server: the `openssl` program (which ca-certificates brings) makes a certificate
// for 127.0.0.1 and runs `s_server -HTTP`, which answers GET /NAME with the file NAME of its folder
// sent as it is, so each file holds a whole HTTP answer. Usable() is false when openssl is missing or
// does not start; the server is stopped when destroyed.
class LocalHttpsServer {
public:
    // Each early return leaves port at 0, so Usable() is false, and the destructor still removes
    // whatever folder was made.
    LocalHttpsServer() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ww-https-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            return;
        dir = pattern;
        std::filesystem::create_directories(dir / "www");
        // The certificate is self-signed, so the same file serves as the CA file that the client
        // is given. The address is also put in as a subjectAltName, since the client connects by
        // IP address and checks the certificate against it.
        if (Run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                 "-nodes", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-days", "2",
                 "-keyout", (dir / "key.pem").string(), "-out", CaFile()}) != 0)
            return;
        pid = Start({"openssl", "s_server", "-accept", "127.0.0.1:0", "-HTTP", "-cert", CaFile(), "-key",
                     (dir / "key.pem").string()});
        // It prints "ACCEPT 127.0.0.1:PORT" once it listens.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Reads the log afresh every 10 ms until the port shows up, the child exits or 20 s have
        // passed.
        while (port == 0 && pid > 0 && std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(dir / "server.log");
            std::stringstream text;
            text << in.rdbuf();
            const std::string log = text.str();
            const auto at = log.find("ACCEPT 127.0.0.1:");
            if (at != std::string::npos && log.find('\n', at) != std::string::npos)
                port = std::atoi(log.c_str() + at + 17);
            else if (::waitpid(pid, nullptr, WNOHANG) == pid)
                pid = -1;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~LocalHttpsServer() {
        // The test on pid matters: kill with -1 would signal every process this user may signal.
        // Waiting afterwards reaps the child and makes sure it is gone before its folder is
        // deleted.
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        std::error_code ec;
        if (!dir.empty())
            std::filesystem::remove_all(dir, ec);
    }
    bool Usable() const { return port > 0; }
    std::string CaFile() const { return (dir / "cert.pem").string(); }
    std::string Url(const std::string& name) const {
        return "https://127.0.0.1:" + std::to_string(port) + "/" + name;
    }
    void Serve(const std::string& name, const std::string& answer) const {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a request can ask for it.
        std::ofstream(dir / "www" / name, std::ios::binary) << answer;
    }

private:
    // Starts a program with its output and errors going to server.log, and returns the child's
    // pid, or -1 when fork fails. The log is truncated on each start, so the server's log holds
    // nothing from the certificate run before it.
    pid_t Start(const std::vector<std::string>& args) const {
        const pid_t child = ::fork();
        if (child == 0) {
            const std::string log = (dir / "server.log").string();
            const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            // s_server takes the files it serves from its working directory. The key and
            // certificate are therefore passed with their full paths.
            if (::chdir((dir / "www").c_str()) != 0)
                ::_exit(126);
            std::vector<char*> argv;
            // The pointers lead into the strings of args, which stay alive until execvp has
            // replaced the process.
            for (const auto& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        return child;
    }
    // Waits for the program and returns its exit status. A failed fork, a failed wait and an end
    // by signal all give -1, so the caller only has to compare with 0.
    int Run(const std::vector<std::string>& args) const {
        const pid_t child = Start(args);
        int status = 0;
        if (child <= 0 || ::waitpid(child, &status, 0) != child)
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::filesystem::path dir;
    pid_t pid = -1;
    int port = 0;
};

// Pumps as a frame loop would until every request has answered (or a bound runs out).
void PumpUntilIdle(HttpClient& client, int maxMs = 8000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (client.Pending() > 0 && std::chrono::steady_clock::now() < deadline) {
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The result stays empty when no answer came before PumpUntilIdle gave up, so the tests assert
// that it is set before they look inside.
std::optional<HttpResponse> Fetch(CurlHttpClient& client, HttpRequest request) {
    std::optional<HttpResponse> result;
    client.Get(std::move(request), [&](const HttpResponse& r) { result = r; });
    PumpUntilIdle(client);
    return result;
}

HttpRequest Request(const std::string& url) {
    HttpRequest request;
    request.url = url;
    // Shorter than the 8 s that PumpUntilIdle allows, so a stuck request reports its own timeout
    // before the pumping stops.
    request.timeoutMs = 5000;
    return request;
}

TEST(CurlHttpClientTest, AnswersComeFromPumpWithBodyAndStatus) {
    LocalHttpServer server;
    CurlHttpClient client;
    std::optional<HttpResponse> ok;
    std::optional<HttpResponse> missing;
    client.Get(Request(server.Url("/ok")), [&](const HttpResponse& r) { ok = r; });
    client.Get(Request(server.Url("/missing")), [&](const HttpResponse& r) { missing = r; });
    EXPECT_FALSE(ok);
    // Both requests count as pending until Pump has delivered their answers, however fast the
    // server is.
    EXPECT_EQ(client.Pending(), 2u);
    PumpUntilIdle(client);
    ASSERT_TRUE(ok && missing);
    EXPECT_TRUE(ok->transportOk);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, "hello, wheel");
    EXPECT_TRUE(missing->transportOk); // a 404 is an answer, not a transport failure
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(client.Pending(), 0u);
}

TEST(CurlHttpClientTest, TimeOutsAndRefusedPortsAreReportedNotThrown) {
    LocalHttpServer server;
    CurlHttpClient client;
    HttpRequest slow = Request(server.Url("/slow"));
    slow.timeoutMs = 300;
    const auto started = std::chrono::steady_clock::now();
    const auto timedOut = Fetch(client, slow);
    ASSERT_TRUE(timedOut);
    EXPECT_FALSE(timedOut->transportOk);
    EXPECT_NE(timedOut->error.find("timed out"), std::string::npos) << timedOut->error;
    // The server holds /slow for 5 s, so an end within 4 s can only come from the client's own 300
    // ms limit.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));

    // A port that was just free: nothing listens there.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    const int port = ntohs(address.sin_port);
    ::close(probe);
    const auto refused = Fetch(client, Request("http://127.0.0.1:" + std::to_string(port) + "/ok"));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->transportOk);
    EXPECT_FALSE(refused->error.empty());
}

TEST(CurlHttpClientTest, BodiesOverTheCapAreAbortedAndReported) {
    LocalHttpServer server;
    CurlHttpClient client;
    // /big announces its 102400 bytes in Content-Length, while /big-chunked does not, so the cap
    // has to hold both for a declared size and for bytes counted on arrival. No partial body may
    // be handed over in either case.
    for (const char* path : {"/big", "/big-chunked"}) {
        HttpRequest big = Request(server.Url(path));
        big.maxBodyBytes = 1024;
        const auto response = Fetch(client, big);
        ASSERT_TRUE(response) << path;
        EXPECT_FALSE(response->transportOk) << path;
        EXPECT_TRUE(response->body.empty()) << path;
        EXPECT_NE(response->error.find("larger than 1024"), std::string::npos) << response->error;
    }
    HttpRequest fits = Request(server.Url("/big"));
    // The same /big path passes once the cap is above its size, which shows that the cap caused
    // the refusal.
    fits.maxBodyBytes = 200 * 1024;
    const auto response = Fetch(client, fits);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->body.size(), 100u * 1024u);
}

TEST(CurlHttpClientTest, FollowsHttpRedirectsOnlyAndOnlyAFew) {
    LocalHttpServer server;
    CurlHttpClient client;
    const auto followed = Fetch(client, Request(server.Url("/redirect")));
    ASSERT_TRUE(followed);
    EXPECT_EQ(followed->body, "hello, wheel");
    const auto ftp = Fetch(client, Request(server.Url("/redirect-ftp")));
    ASSERT_TRUE(ftp);
    EXPECT_FALSE(ftp->transportOk);
    const int before = server.Requests();
    const auto loop = Fetch(client, Request(server.Url("/redirect-loop")));
    ASSERT_TRUE(loop);
    EXPECT_FALSE(loop->transportOk);
    // The first request plus at most MAX_REDIRECTS followed hops reach the server.
    EXPECT_LE(server.Requests() - before, 1 + CurlHttpClient::MAX_REDIRECTS);
}

TEST(HttpUrlTest, RedirectsNeverLeaveHttps) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    // The table covers moves between the schemes. Going up from http to https is allowed and going
    // down is not, other schemes are refused from either side, and the letter case of a scheme
    // makes no difference.
    const Case cases[] = {
        {"https://a.example/x", "https://b.example/y", true},
        {"https://a.example/x", "http://b.example/y", false},
        {"HTTPS://a.example/x", "HTTP://a.example/x", false},
        {"https://a.example/x", "Https://a.example/y", true},
        {"http://a.example/x", "https://a.example/x", true},
        {"http://a.example/x", "http://b.example/y", true},
        {"http://a.example/x", "ftp://a.example/y", false},
        {"https://a.example/x", "file:///etc/passwd", false},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(HttpUrl::IsAllowedRedirect(c.from, c.to, &error), c.allowed) << c.from << " -> " << c.to;
        // The message is filled exactly when the redirect is refused; error is new for each case,
        // so nothing carries over.
        EXPECT_EQ(error.empty(), c.allowed) << error;
    }
    EXPECT_STREQ(HttpUrl::RedirectSchemes("https://a.example/"), "https");
    EXPECT_STREQ(HttpUrl::RedirectSchemes("HTTPS://a.example/"), "https");
    EXPECT_STREQ(HttpUrl::RedirectSchemes("http://a.example/"), "http,https");
}

TEST(CurlHttpClientTest, AnHttpsRequestNeverFollowsARedirectToPlainHttp) {
    LocalHttpsServer secure;
    if (!secure.Usable())
        GTEST_SKIP() << "the openssl program (Debian package openssl) is needed for a local HTTPS server";
    LocalHttpServer plain;
    // s_server sends the file as it is, so the redirect has to be a whole answer with status line
    // and headers.
    auto redirect = [](const std::string& to) {
        return "HTTP/1.0 302 Found\r\nLocation: " + to + "\r\nContent-Length: 0\r\n\r\n";
    };
    secure.Serve("ok", "HTTP/1.0 200 OK\r\nContent-Length: 6\r\n\r\nsecure");
    secure.Serve("to-http", redirect(plain.Url("/ok")));
    secure.Serve("to-https", redirect(secure.Url("ok")));
    CurlHttpClient client;
    // The certificate is signed by no authority the system knows, so without this the cases that
    // expect "secure" would fail on the certificate.
    client.SetCaFile(secure.CaFile());
    struct Case {
        std::string url;
        std::string body; // empty: the request must fail
    };
    const Case cases[] = {
        {secure.Url("ok"), "secure"},
        {secure.Url("to-https"), "secure"},
        {plain.Url("/goto?" + secure.Url("ok")), "secure"},
        {secure.Url("to-http"), ""},
    };
    for (const auto& c : cases) {
        const auto response = Fetch(client, Request(c.url));
        ASSERT_TRUE(response) << c.url;
        EXPECT_EQ(response->transportOk, !c.body.empty()) << c.url << ": " << response->error;
        EXPECT_EQ(response->body, c.body) << c.url;
        if (c.body.empty()) {
            EXPECT_NE(response->error.find("https to plain http"), std::string::npos) << response->error;
        }
    }
    // A second request here would mean that the refused redirect had been followed before it was
    // reported.
    EXPECT_EQ(plain.Requests(), 1) << "only the http request that moved to https reached the http server";
}

TEST(CurlHttpClientTest, RefusedSchemesAndOfflineFailOnTheNextPump) {
    CurlHttpClient client;
    std::vector<HttpResponse> answers;
    client.Get(Request("file:///etc/passwd"), [&](const HttpResponse& r) { answers.push_back(r); });
    client.Get(Request("ftp://127.0.0.1/x"), [&](const HttpResponse& r) { answers.push_back(r); });
    HttpRequest injected = Request("http://127.0.0.1/ok");
    // The line break inside the value would put a second header line into the request, so the
    // request fails as a whole.
    injected.headers = {"X-Test: a\r\nHost: elsewhere"};
    client.Get(injected, [&](const HttpResponse& r) { answers.push_back(r); });
    EXPECT_TRUE(answers.empty()); // never from inside Get
    // One pump is enough, because these requests fail without waiting for a network.
    client.Pump();
    ASSERT_EQ(answers.size(), 3u);
    for (const auto& answer : answers) {
        EXPECT_FALSE(answer.transportOk);
        EXPECT_FALSE(answer.error.empty());
    }
    client.SetOffline(true);
    LocalHttpServer server;
    std::optional<HttpResponse> offline;
    client.Get(Request(server.Url("/ok")), [&](const HttpResponse& r) { offline = r; });
    client.Pump();
    ASSERT_TRUE(offline);
    EXPECT_FALSE(offline->transportOk);
    // Offline means that nothing is sent, not merely that the answer is dropped: the running
    // server saw no request.
    EXPECT_EQ(server.Requests(), 0);
}

TEST(CurlHttpClientTest, AMissingLibcurlFailsEveryRequestWithAMessageNamingIt) {
    // The constructor takes the name of the library to load. A name that cannot be found makes
    // neither the constructor nor Get fail; the error arrives as an ordinary answer from Pump.
    CurlHttpClient client("libwordwheel-no-such-curl.so.4");
    LocalHttpServer server;
    std::vector<HttpResponse> answers;
    for (int i = 0; i < 2; ++i) // the second request does not try to load it again, and fails the same
        client.Get(Request(server.Url("/ok")), [&](const HttpResponse& r) { answers.push_back(r); });
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(client.Pending(), 2u);
    client.Pump();
    ASSERT_EQ(answers.size(), 2u);
    for (const auto& answer : answers) {
        EXPECT_FALSE(answer.transportOk);
        EXPECT_NE(answer.error.find("libcurl could not be loaded"), std::string::npos) << answer.error;
        EXPECT_NE(answer.error.find("libwordwheel-no-such-curl.so.4"), std::string::npos) << answer.error;
    }
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_EQ(client.Pending(), 0u);
}

TEST(CurlHttpClientTest, CancelledRequestsNeverAnswerAndCallbacksMayStartMore) {
    LocalHttpServer server;
    CurlHttpClient client;
    bool cancelledCalled = false;
    const HttpRequestId slow =
        client.Get(Request(server.Url("/slow")), [&](const HttpResponse&) { cancelledCalled = true; });
    const HttpRequestId refused =
        client.Get(Request("gopher://x"), [&](const HttpResponse&) { cancelledCalled = true; });
    client.Cancel(slow);
    // This request is bound to fail on the next pump because of its scheme, and cancelling must
    // suppress that failure answer too.
    client.Cancel(refused);
    // An id that was never handed out is ignored.
    client.Cancel(12345);
    std::optional<HttpResponse> second;
    client.Get(Request(server.Url("/ok")), [&](const HttpResponse&) {
        // Get is called here from inside Pump, so the client must allow its list of requests to
        // grow while it delivers answers. The new request counts as pending, which keeps
        // PumpUntilIdle going until it has answered.
        client.Get(Request(server.Url("/missing")), [&](const HttpResponse& r) { second = r; });
    });
    PumpUntilIdle(client);
    EXPECT_FALSE(cancelledCalled);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, 404);
}

TEST(FakeHttpClientTest, ScriptedAnswersByUrlAndPrefixWithDelays) {
    FakeHttpClient client;
    client.AddResponse("https://dict.example/word/cat", FakeHttpClient::Ok("{\"cat\":1}"));
    client.AddPrefixResponse("https://dict.example/", FakeHttpClient::Ok("", 404));
    // "word/dog" fits both prefixes and gets this later, longer one. The delay of 2 lets two pumps
    // pass, so the answer comes with the third.
    client.AddPrefixResponse("https://dict.example/word/d", FakeHttpClient::Ok("d-words"), 2);
    std::vector<std::string> order;
    auto record = [&](const std::string& tag) {
        // The tag is copied because the parameter of record is gone by the time the callback runs;
        // order outlives the pumps and is taken by reference.
        return [&order, tag](const HttpResponse& r) {
            order.push_back(tag + ":" + std::to_string(r.status) + ":" + r.body + (r.transportOk ? "" : "!"));
        };
    };
    client.Get(Request("https://dict.example/word/cat"), record("cat"));
    client.Get(Request("https://dict.example/word/dog"), record("dog"));
    client.Get(Request("https://dict.example/other"), record("other"));
    client.Get(Request("https://elsewhere.example/"), record("none"));
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(client.Pending(), 4u);
    client.Pump();
    // The exact address wins over the prefix that "word/cat" also fits. An address with no script
    // gets status 0 and a transport failure, shown by the "!".
    EXPECT_EQ(order, (std::vector<std::string>{"cat:200:{\"cat\":1}", "other:404:", "none:0:!"}));
    client.Pump();
    EXPECT_EQ(order.size(), 3u);
    client.Pump();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[3], "dog:200:d-words");
    EXPECT_EQ(client.RequestedUrls().size(), 4u);
    EXPECT_EQ(client.RequestedUrls()[1], "https://dict.example/word/dog");
}

TEST(FakeHttpClientTest, CancelOfflineAndBodyCap) {
    FakeHttpClient client;
    client.AddResponse("https://a.example/", FakeHttpClient::Ok(std::string(100, 'z')));
    bool called = false;
    const HttpRequestId id =
        client.Get(Request("https://a.example/"), [&](const HttpResponse&) { called = true; });
    // Cancelled before the first pump, so the scripted answer must not be delivered.
    client.Cancel(id);
    client.Pump();
    EXPECT_FALSE(called);

    HttpRequest small = Request("https://a.example/");
    small.maxBodyBytes = 10;
    std::optional<HttpResponse> capped;
    client.Get(small, [&](const HttpResponse& r) { capped = r; });
    // Switched after the small request was queued but before the pump, and that one pump must
    // still answer both requests.
    client.SetOffline(true);
    std::optional<HttpResponse> offline;
    client.Get(Request("https://a.example/"), [&](const HttpResponse& r) { offline = r; });
    client.Pump();
    ASSERT_TRUE(capped && offline);
    EXPECT_FALSE(capped->transportOk);
    EXPECT_FALSE(offline->transportOk);
}

} // namespace
} // namespace ww
