#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ww {

struct HttpRequest {
    std::string url;
    long timeoutMs = 10000;
    std::size_t maxBodyBytes = 2 * 1024 * 1024;
    std::vector<std::string> headers; // "Name: value"
};

struct HttpResponse {
    bool transportOk = false; // the exchange completed; a 404 is transportOk with status 404
    long status = 0;
    std::string body;
    std::string error; // why the exchange failed, when it did
};

using HttpRequestId = std::uint64_t;

// GET requests that never block a frame: Get queues a request and returns at once, and the answer
// comes to `done` from a later Pump (called once per frame), never from inside Get. Every request ends
// with exactly one call of `done` unless it was cancelled first.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    virtual HttpRequestId Get(HttpRequest request, std::function<void(const HttpResponse&)> done) = 0;
    // `done` of a cancelled request is never called; unknown ids are ignored.
    virtual void Cancel(HttpRequestId id) = 0;
    virtual void Pump() = 0;
    // Requests whose `done` has not been called yet.
    virtual std::size_t Pending() const = 0;
};

} // namespace ww
