#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace ww {

// A scripted HTTP client for tests: answers by exact URL, else by the longest matching URL prefix,
// after an optional number of Pump calls; anything unscripted fails as a transport error. It records
// every request. Like the real client it answers only from Pump, never from Get.
class FakeHttpClient : public HttpClient {
public:
    // delayPumps 0 answers on the next Pump, 1 on the one after, and so on.
    void AddResponse(const std::string& url, HttpResponse response, int delayPumps = 0);
    void AddPrefixResponse(const std::string& urlPrefix, HttpResponse response, int delayPumps = 0);
    void ClearResponses();
    // Every request fails at once, as with the real client's offline mode.
    void SetOffline(bool offline) { this->offline = offline; }

    HttpRequestId Get(HttpRequest request, std::function<void(const HttpResponse&)> done) override;
    void Cancel(HttpRequestId id) override;
    void Pump() override;
    std::size_t Pending() const override { return queue.size(); }

    const std::vector<std::string>& RequestedUrls() const { return requestedUrls; }
    const std::vector<HttpRequest>& Requests() const { return requests; }

    // A successful answer with status 200 and the given body.
    static HttpResponse Ok(std::string body, long status = 200);
    static HttpResponse TransportError(std::string error);

private:
    struct Script {
        HttpResponse response;
        int delayPumps = 0;
    };
    struct Queued {
        HttpRequestId id;
        int pumpsLeft;
        HttpResponse response;
        std::function<void(const HttpResponse&)> done;
    };

    const Script* Find(const std::string& url) const;

    std::map<std::string, Script> exact;
    std::map<std::string, Script> prefixes;
    std::vector<Queued> queue;
    std::vector<std::string> requestedUrls;
    std::vector<HttpRequest> requests;
    HttpRequestId nextId = 1;
    bool offline = false;
};

} // namespace ww
