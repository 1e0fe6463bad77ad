#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace ww {

// The real HTTP client on libcurl's multi interface. Pump does one non-blocking step of every
// transfer and hands finished answers to their callbacks. Only http and https are allowed (redirects
// too, at most 3, and a request that started on https never follows a redirect to plain http: see
// HttpUrl::IsAllowedRedirect), TLS certificates are always verified, each request has a time-out and a
// cap on the body size. In offline mode (the `--offline` option) every request fails at once. Main
// thread only.
// libcurl (and the TLS library under it) is loaded when the first request is made, not when the game
// starts: most sessions never ask the network for anything, and loading it costs more than the rest of
// the program's start-up. When it cannot be loaded every request fails with a message that says so.
class CurlHttpClient : public HttpClient {
public:
    static constexpr long MAX_REDIRECTS = 3;
    static constexpr const char* LIBRARY = "libcurl.so.4"; // the versioned name: no -dev package needed

    // `library`: the shared library to load on the first request (tests name a missing one).
    explicit CurlHttpClient(std::string library = LIBRARY);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestId Get(HttpRequest request, std::function<void(const HttpResponse&)> done) override;
    void Cancel(HttpRequestId id) override;
    void Pump() override;
    std::size_t Pending() const override;

    void SetOffline(bool offline) { this->offline = offline; }
    bool IsOffline() const { return offline; }
    // A certificate bundle to trust instead of the system's (a local test server); empty for the system's.
    void SetCaFile(std::string path) { caFile = std::move(path); }

private:
    struct Transfer;
    struct Finished {
        HttpRequestId id;
        std::function<void(const HttpResponse&)> done;
        HttpResponse response;
    };

    struct Api;

    static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user);
    void FailLater(HttpRequestId id, std::function<void(const HttpResponse&)> done, std::string error);
    // Loads libcurl and makes the multi handle, once; false (with loadError set) when that failed.
    bool Load();

    std::string library;
    std::unique_ptr<Api> api; // libcurl's functions, once loaded
    std::string loadError;    // why libcurl is not there; empty until a load failed
    void* multi = nullptr;    // CURLM*, kept out of the header
    bool offline = false;
    bool pumping = false;
    std::string caFile;
    HttpRequestId nextId = 1;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers;
    std::vector<Finished> ready;      // answered without a transfer; delivered on the next Pump
    std::vector<Finished> delivering; // being handed out by the current Pump
};

} // namespace ww
