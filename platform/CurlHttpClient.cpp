/*
 * Runs HTTP GET requests through a libcurl that is loaded at run time and answers them by
 * callback. Get gives out an id and either hands a configured transfer to the shared multi handle
 * or, when the request cannot start, queues a failure in ready. A transfer advances only while
 * Pump is called: Pump steps libcurl, turns finished transfers into answers in delivering, then
 * runs the callbacks, so they run inside Pump and not inside Get. Api has to outlive the transfers
 * and the multi handle, because their clean-up goes through its function pointers.
 */
#include "platform/CurlHttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <type_traits>

#include "platform/HttpUrl.h"
#include "platform/Log.h"

namespace ww {

// The libcurl functions the client calls, looked up in the library loaded on the first request.
struct CurlHttpClient::Api {
    void* handle = nullptr;
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_global_cleanup) global_cleanup = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    // Set only after global_init succeeded, so it also implies that the function pointers were all
    // found.
    bool globalDone = false;

    ~Api() {
        // When a lookup failed, global_cleanup may still be null; the flag keeps it from being
        // called then.
        if (globalDone) {
            global_cleanup();
        }
        if (handle) {
            dlclose(handle); // opened with RTLD_NODELETE: the TLS library's exit handlers stay valid
        }
    }

    // Null with `error` set when the library or one of its functions is missing.
    static std::unique_ptr<Api> Open(const std::string& library, std::string& error) {
        auto api = std::make_unique<Api>();
        // RTLD_NOW resolves the library's symbols here, so an unresolved one fails the load
        // instead of a later call.
        api->handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!api->handle) {
            const char* why = dlerror();
            error = "libcurl could not be loaded (" + std::string(why ? why : library) + ")";
            return nullptr;
        }
        bool complete = true;
        // Casts the symbol to the type of the pointer it fills. The compiler cannot check that the
        // name belongs to that pointer, so the pairs below must match. Only the first missing name
        // is reported.
        auto find = [&](auto& function, const char* name) {
            function =
                reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(api->handle, name));
            if (!function && complete) {
                complete = false;
                error = "libcurl could not be loaded (" + library + " has no " + name + ")";
            }
        };
        find(api->global_init, "curl_global_init");
        find(api->global_cleanup, "curl_global_cleanup");
        find(api->multi_init, "curl_multi_init");
        find(api->multi_cleanup, "curl_multi_cleanup");
        find(api->multi_add_handle, "curl_multi_add_handle");
        find(api->multi_remove_handle, "curl_multi_remove_handle");
        find(api->multi_perform, "curl_multi_perform");
        find(api->multi_poll, "curl_multi_poll");
        find(api->multi_info_read, "curl_multi_info_read");
        find(api->easy_init, "curl_easy_init");
        find(api->easy_cleanup, "curl_easy_cleanup");
        find(api->easy_setopt, "curl_easy_setopt");
        find(api->easy_getinfo, "curl_easy_getinfo");
        find(api->easy_strerror, "curl_easy_strerror");
        find(api->slist_append, "curl_slist_append");
        find(api->slist_free_all, "curl_slist_free_all");
        if (!complete) {
            // Dropping api here closes the library again through its destructor.
            return nullptr;
        }
        if (api->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            error = "libcurl could not be initialised";
            return nullptr;
        }
        api->globalDone = true;
        return api;
    }
};

// Everything one request needs while libcurl works on it. libcurl keeps pointers into this object,
// so it lives on the heap, stays at one address and must leave the multi handle before it is
// destroyed.
struct CurlHttpClient::Transfer {
    const Api* api = nullptr;
    HttpRequestId id = 0;
    std::string url; // as asked for, before any redirect
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::function<void(const HttpResponse&)> done;
    std::size_t maxBodyBytes = 0;
    std::string body;
    // Set by WriteBody so that Pump can tell its own abort from other write errors.
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first because it still refers to the header list.
        if (easy) {
            api->easy_cleanup(easy);
        }
        if (headers) {
            api->slist_free_all(headers);
        }
    }
};

namespace {

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

// A line break would let one header string add further lines to the request, and a NUL would cut
// it short once it is passed as a C string.
bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n", 0) != std::string::npos || text.find('\0') != std::string::npos;
}

} // namespace

// Called by libcurl during multi_perform with the next piece of the body. With a cap of 100 and 90
// bytes held, a piece of 20 makes 110 and is refused whole, while a piece of 10 just fits.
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

CurlHttpClient::CurlHttpClient(std::string library) : library(std::move(library)) {}

CurlHttpClient::~CurlHttpClient() {
    // Order matters: transfers leave the multi handle, their easy handles are freed, then the
    // multi handle goes, and api is released last as a member. Callbacks of unanswered requests
    // are dropped without being called.
    for (auto& [id, transfer] : transfers) {
        api->multi_remove_handle(Multi(multi), transfer->easy);
    }
    transfers.clear();
    if (multi) {
        api->multi_cleanup(Multi(multi));
    }
}

bool CurlHttpClient::Load() {
    if (multi) {
        return true;
    }
    if (!loadError.empty()) {
        return false; // tried once; a missing library does not appear while the game runs
    }
    api = Api::Open(library, loadError);
    // Open has filled loadError when it returns null, so the next call stops at the check above.
    if (api) {
        multi = api->multi_init();
        if (!multi) {
            loadError = "libcurl could not make its multi handle";
        }
    }
    if (!multi) {
        // Keeps the rule that api and multi are either both set or both null between calls.
        api.reset();
        Log::Error(loadError + "; every request will fail");
    }
    return multi != nullptr;
}

// Queues the failure instead of calling done, so the caller of Get has its id before the answer
// arrives.
void CurlHttpClient::FailLater(HttpRequestId id, std::function<void(const HttpResponse&)> done,
                               std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    ready.push_back(Finished{id, std::move(done), std::move(response)});
}

HttpRequestId CurlHttpClient::Get(HttpRequest request, std::function<void(const HttpResponse&)> done) {
    // Taken before the checks, so a refused request also has an id of its own that Cancel can use.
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
    if (!Load()) {
        FailLater(id, std::move(done), loadError);
        return id;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->api = api.get();
    transfer->id = id;
    transfer->url = request.url;
    transfer->done = std::move(done);
    transfer->maxBodyBytes = request.maxBodyBytes;
    transfer->easy = api->easy_init();
    if (!transfer->easy) {
        // The callback was already moved into the transfer, so it is taken back from there.
        FailLater(id, std::move(transfer->done), "libcurl could not make a transfer");
        return id;
    }
    for (const auto& header : request.headers) {
        transfer->headers = api->slist_append(transfer->headers, header.c_str());
    }
    CURL* easy = transfer->easy;
    // libcurl copies its string options, so request may end with this function. It does not copy
    // the header list, the error buffer or the two transfer pointers set below; the Transfer keeps
    // those alive.
    api->easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    api->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process.
    api->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    api->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    api->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, HttpUrl::RedirectSchemes(request.url));
    api->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    api->easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    api->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    api->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) {
        api->easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
    }
    // Zero would mean no time limit to libcurl, so zero and negative values become 1 ms.
    api->easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.timeoutMs > 0 ? request.timeoutMs : 1L);
    // Refuses an answer whose announced size is already over the cap. WriteBody counts the bytes
    // that arrive and so covers an answer that announces no size.
    api->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    api->easy_setopt(easy, CURLOPT_USERAGENT, "Wordwheel/0.1");
    api->easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    api->easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    api->easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    api->easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (transfer->headers) {
        api->easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    }
    if (api->multi_add_handle(Multi(multi), easy) != CURLM_OK) {
        FailLater(id, std::move(transfer->done), "libcurl refused the transfer");
        return id;
    }
    // Moving the unique_ptr leaves the Transfer at its address, so the pointers given to libcurl
    // stay valid. The next Pump starts the work.
    transfers.emplace(id, std::move(transfer));
    return id;
}

// After this the callback for id will not start. An unknown or already answered id changes
// nothing.
void CurlHttpClient::Cancel(HttpRequestId id) {
    if (const auto it = transfers.find(id); it != transfers.end()) {
        // The handle has to leave the multi handle before erase frees it.
        api->multi_remove_handle(Multi(multi), it->second->easy);
        transfers.erase(it);
    }
    for (auto* list : {&ready, &delivering}) {
        for (auto& finished : *list) {
            if (finished.id == id) {
                // The entry is emptied, not erased: Cancel may be called from a callback while
                // Pump walks delivering by index.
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
    // delivering is empty here because the last Pump cleared it, so the swap also empties ready.
    // Earlier failures are thus handed out before the transfers that finish below.
    delivering.swap(ready);
    if (multi && !transfers.empty()) {
        int running = 0;
        api->multi_perform(Multi(multi), &running);
        int events = 0;
        api->multi_poll(Multi(multi), nullptr, 0, 0, &events);
        int queued = 0;
        while (CURLMsg* message = api->multi_info_read(Multi(multi), &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            // The private pointer set in Get leads from libcurl's handle back to the request.
            Transfer* raw = nullptr;
            api->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
            // Copied now because the message is no longer valid once the handle is removed.
            const CURLcode code = message->data.result;
            const auto it = raw ? transfers.find(raw->id) : transfers.end();
            if (it == transfers.end()) {
                continue;
            }
            Transfer& transfer = *it->second;
            HttpResponse response;
            // Read for failed transfers too; libcurl gives 0 when no response code was received.
            api->easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
            // Tested before the general failure, since an abort by WriteBody reaches this point as
            // a mere write error.
            if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                response.error =
                    "the answer is larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
            } else if (code != CURLE_OK) {
                // The buffer holds the more detailed message but may be empty; the generic text
                // for the code is the fallback.
                response.error =
                    transfer.errorBuffer[0] ? std::string(transfer.errorBuffer) : api->easy_strerror(code);
                if (code == CURLE_OPERATION_TIMEDOUT) {
                    response.error = "timed out: " + response.error;
                }
                // libcurl's own words for a refused redirect ("protocol not supported") hide the reason.
                char* at = nullptr;
                api->easy_getinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &at);
                std::string refused;
                if (code == CURLE_UNSUPPORTED_PROTOCOL && at &&
                    !HttpUrl::IsAllowedRedirect(transfer.url, at, &refused)) {
                    // Without its query: an address may carry a key that must never reach a log.
                    const std::string address(at);
                    // Without a question mark find gives npos and substr keeps the whole address.
                    response.error = refused + ": " + address.substr(0, address.find('?'));
                }
            } else {
                // Means only that the exchange completed: a 404 also arrives here, so callers must
                // look at status.
                response.transportOk = true;
                response.body = std::move(transfer.body);
            }
            // Done after the last getinfo and before erase, which frees the easy handle and ends
            // the transfer reference.
            api->multi_remove_handle(Multi(multi), transfer.easy);
            delivering.push_back(Finished{transfer.id, std::move(transfer.done), std::move(response)});
            transfers.erase(it);
        }
    }
    // Callbacks may start or cancel requests: new ones land in `ready` for the next Pump.
    for (std::size_t i = 0; i < delivering.size(); ++i) {
        // Moved out so that a callback cancelling its own id does not destroy the function being
        // run. It also stops counting in Pending.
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

// Counts requests whose callback is still to come. Cancelled entries have no callback and are left
// out.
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
