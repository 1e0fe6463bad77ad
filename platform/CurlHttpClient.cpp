#include "platform/CurlHttpClient.h"

#include <curl/curl.h>

#include "platform/HttpUrl.h"
#include "platform/Log.h"

namespace ww {

struct CurlHttpClient::Transfer {
    HttpRequestId id = 0;
    std::string url; // as asked for, before any redirect
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::function<void(const HttpResponse&)> done;
    std::size_t maxBodyBytes = 0;
    std::string body;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) {
            curl_easy_cleanup(easy);
        }
        if (headers) {
            curl_slist_free_all(headers);
        }
    }
};

namespace {

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n", 0) != std::string::npos || text.find('\0') != std::string::npos;
}

} // namespace

std::size_t CurlHttpClient::WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.maxBodyBytes) {
        transfer.tooLarge = true;
        return 0; // a short count aborts the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

CurlHttpClient::CurlHttpClient() {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::Error("libcurl could not be initialised; every request will fail");
        return;
    }
    multi = curl_multi_init();
    if (!multi) {
        Log::Error("libcurl multi handle could not be made; every request will fail");
    }
}

CurlHttpClient::~CurlHttpClient() {
    for (auto& [id, transfer] : transfers) {
        if (multi) {
            curl_multi_remove_handle(Multi(multi), transfer->easy);
        }
    }
    transfers.clear();
    if (multi) {
        curl_multi_cleanup(Multi(multi));
    }
    curl_global_cleanup();
}

void CurlHttpClient::FailLater(HttpRequestId id, std::function<void(const HttpResponse&)> done,
                               std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    ready.push_back(Finished{id, std::move(done), std::move(response)});
}

HttpRequestId CurlHttpClient::Get(HttpRequest request, std::function<void(const HttpResponse&)> done) {
    const HttpRequestId id = nextId++;
    std::string why;
    if (offline) {
        FailLater(id, std::move(done), "offline");
        return id;
    }
    if (!HttpUrl::IsAllowed(request.url, &why)) {
        Log::Warn("http request refused: " + why);
        FailLater(id, std::move(done), why);
        return id;
    }
    for (const auto& header : request.headers) {
        if (HasLineBreak(header)) {
            FailLater(id, std::move(done), "a request header contains a line break");
            return id;
        }
    }
    if (!multi) {
        FailLater(id, std::move(done), "libcurl is not available");
        return id;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->url = request.url;
    transfer->done = std::move(done);
    transfer->maxBodyBytes = request.maxBodyBytes;
    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
        FailLater(id, std::move(transfer->done), "libcurl could not make a transfer");
        return id;
    }
    for (const auto& header : request.headers) {
        transfer->headers = curl_slist_append(transfer->headers, header.c_str());
    }
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, HttpUrl::RedirectSchemes(request.url));
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.timeoutMs > 0 ? request.timeoutMs : 1L);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Wordwheel/0.1");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (transfer->headers) {
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    }
    if (curl_multi_add_handle(Multi(multi), easy) != CURLM_OK) {
        FailLater(id, std::move(transfer->done), "libcurl refused the transfer");
        return id;
    }
    transfers.emplace(id, std::move(transfer));
    return id;
}

void CurlHttpClient::Cancel(HttpRequestId id) {
    if (const auto it = transfers.find(id); it != transfers.end()) {
        curl_multi_remove_handle(Multi(multi), it->second->easy);
        transfers.erase(it);
    }
    for (auto* list : {&ready, &delivering}) {
        for (auto& finished : *list) {
            if (finished.id == id) {
                finished.done = nullptr;
            }
        }
    }
}

void CurlHttpClient::Pump() {
    if (pumping) {
        return; // a callback that pumps again would hand out answers out of order
    }
    pumping = true;
    delivering.swap(ready);
    if (multi && !transfers.empty()) {
        int running = 0;
        curl_multi_perform(Multi(multi), &running);
        int events = 0;
        curl_multi_poll(Multi(multi), nullptr, 0, 0, &events);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(multi), &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* raw = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
            const CURLcode code = message->data.result;
            const auto it = raw ? transfers.find(raw->id) : transfers.end();
            if (it == transfers.end()) {
                continue;
            }
            Transfer& transfer = *it->second;
            HttpResponse response;
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
            if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                response.error =
                    "the answer is larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
            } else if (code != CURLE_OK) {
                response.error =
                    transfer.errorBuffer[0] ? std::string(transfer.errorBuffer) : curl_easy_strerror(code);
                if (code == CURLE_OPERATION_TIMEDOUT) {
                    response.error = "timed out: " + response.error;
                }
                // libcurl's own words for a refused redirect ("protocol not supported") hide the reason.
                char* at = nullptr;
                curl_easy_getinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &at);
                std::string refused;
                if (code == CURLE_UNSUPPORTED_PROTOCOL && at &&
                    !HttpUrl::IsAllowedRedirect(transfer.url, at, &refused)) {
                    // Without its query: an address may carry a key that must never reach a log.
                    const std::string address(at);
                    response.error = refused + ": " + address.substr(0, address.find('?'));
                }
            } else {
                response.transportOk = true;
                response.body = std::move(transfer.body);
            }
            curl_multi_remove_handle(Multi(multi), transfer.easy);
            delivering.push_back(Finished{transfer.id, std::move(transfer.done), std::move(response)});
            transfers.erase(it);
        }
    }
    // Callbacks may start or cancel requests: new ones land in `ready` for the next Pump.
    for (std::size_t i = 0; i < delivering.size(); ++i) {
        auto done = std::move(delivering[i].done);
        delivering[i].done = nullptr;
        if (done) {
            if (!delivering[i].response.transportOk && !delivering[i].response.error.empty()) {
                Log::Info("http request failed: " + delivering[i].response.error);
            }
            done(delivering[i].response);
        }
    }
    delivering.clear();
    pumping = false;
}

std::size_t CurlHttpClient::Pending() const {
    std::size_t count = transfers.size();
    for (const auto& finished : ready) {
        count += finished.done ? 1 : 0;
    }
    for (const auto& finished : delivering) {
        count += finished.done ? 1 : 0;
    }
    return count;
}

} // namespace ww
