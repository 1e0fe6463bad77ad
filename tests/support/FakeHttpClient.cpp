/*
 * Answers HTTP requests from scripted responses. Get() settles the answer at once, from the
 * offline flag, the scripts or a transport error, and queues a copy of it with the callback;
 * Pump() counts the delays down and delivers what is due. Scripts changed after Get() therefore do
 * not affect requests already queued.
 */
#include "support/FakeHttpClient.h"

#include <algorithm>

namespace ww {

HttpResponse FakeHttpClient::Ok(std::string body, long status) {
    HttpResponse response;
    response.transportOk = true;
    response.status = status;
    response.body = std::move(body);
    return response;
}

HttpResponse FakeHttpClient::TransportError(std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

void FakeHttpClient::AddResponse(const std::string& url, HttpResponse response, int delayPumps) {
    // A negative delay would never meet the test for 0 in Pump(), so it is raised to 0. Adding the
    // same URL again replaces its script.
    exact[url] = Script{std::move(response), std::max(0, delayPumps)};
}

void FakeHttpClient::AddPrefixResponse(const std::string& urlPrefix, HttpResponse response, int delayPumps) {
    prefixes[urlPrefix] = Script{std::move(response), std::max(0, delayPumps)};
}

void FakeHttpClient::ClearResponses() {
    exact.clear();
    prefixes.clear();
}

const FakeHttpClient::Script* FakeHttpClient::Find(const std::string& url) const {
    if (const auto it = exact.find(url); it != exact.end()) {
        return &it->second;
    }
    const Script* best = nullptr;
    std::size_t bestLength = 0;
    for (const auto& [prefix, script] : prefixes) {
        // With prefixes "a/" and "a/b", the URL "a/b/c" takes the script of "a/b". The null test
        // lets an empty prefix match as a last resort, since its length 0 is not greater than
        // bestLength.
        if (url.rfind(prefix, 0) == 0 && (best == nullptr || prefix.size() > bestLength)) {
            best = &script;
            bestLength = prefix.size();
        }
    }
    return best;
}

HttpRequestId FakeHttpClient::Get(HttpRequest request, std::function<void(const HttpResponse&)> done) {
    const HttpRequestId id = nextId++;
    requestedUrls.push_back(request.url);
    Queued queued{id, 0, {}, std::move(done)};
    if (offline) {
        queued.response = TransportError("offline");
    } else if (const Script* script = Find(request.url)) {
        queued.response = script->response;
        queued.pumpsLeft = script->delayPumps;
        // An answer over the request's limit turns into a transport error but keeps the scripted
        // delay.
        if (queued.response.body.size() > request.maxBodyBytes) {
            queued.response = TransportError("the answer is larger than " +
                                             std::to_string(request.maxBodyBytes) + " bytes");
        }
    } else {
        queued.response = TransportError("no scripted answer for " + request.url);
    }
    requests.push_back(std::move(request));
    queue.push_back(std::move(queued));
    return id;
}

void FakeHttpClient::Cancel(HttpRequestId id) {
    queue.erase(std::remove_if(queue.begin(), queue.end(), [id](const Queued& q) { return q.id == id; }),
                queue.end());
}

void FakeHttpClient::Pump() {
    // Take out what is due first, so that callbacks may queue or cancel requests freely.
    std::vector<Queued> due;
    for (auto it = queue.begin(); it != queue.end();) {
        if (it->pumpsLeft == 0) {
            due.push_back(std::move(*it));
            it = queue.erase(it);
        } else {
            // A delay of 1 drops to 0 in this pump and is delivered in the next.
            --it->pumpsLeft;
            ++it;
        }
    }
    for (auto& item : due) {
        if (item.done) {
            item.done(item.response);
        }
    }
}

} // namespace ww
