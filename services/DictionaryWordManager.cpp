/*
 * Runs a word from request to cached answer and settles any purchase waiting on it. Fetch picks
 * the online service or the packaged dictionary; a failed online answer falls back to the packaged
 * one, and a word neither can answer gets a placeholder record with a status. Store is the one
 * place that writes cache entries, so it is also where waiting charges are run or dropped. Cache
 * and waiting charges are keyed by the upper-case word, save flags by the lower-case one.
 */
#include "services/DictionaryWordManager.h"

#include <algorithm>
#include <memory>

#include "core/DataManager.h"
#include "core/TextCase.h"
#include "platform/DataFiles.h"
#include "platform/HttpUrl.h"
#include "platform/Log.h"
#include "platform/Reachability.h"
#include "platform/Services.h"
#include "services/AdvertisementsManager.h"
#include "services/DictionaryResponse.h"
#include "services/OfflineDictionary.h"

namespace {
// Changes only ASCII A to Z; other bytes pass through as they are, independent of the locale. Both
// the save keys and the request address rely on this form.
std::string Lower(const std::string& word) {
    std::string out = word;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}
} // namespace

DictionaryWordManager::DictionaryWordManager() = default;
DictionaryWordManager::~DictionaryWordManager() = default;

void DictionaryWordManager::Configure(std::string address, std::string key) {
    baseAddress = std::move(address);
    apiKey = std::move(key);
    // Switched off first, so that each early return below leaves the service off, also when an
    // earlier call had turned it on.
    onlineConfigured = false;
    // Both settings empty means the service is simply not wanted, so nothing is logged.
    if (baseAddress.empty() && apiKey.empty())
        return;
    std::string why;
    if (!ww::HttpUrl::IsAllowed(baseAddress + SERVICE_PATH, &why)) {
        ww::Log::Warn("dictionary: the service address is not usable (" + why +
                      "); meanings come from the "
                      "packaged dictionary");
        return;
    }
    if (!IsValidKey(apiKey)) {
        ww::Log::Warn("dictionary: the service key is not " + std::to_string(KEY_LENGTH) +
                      " lower-case letters and digits; meanings come from the packaged dictionary");
        return;
    }
    while (!baseAddress.empty() && baseAddress.back() == '/')
        baseAddress.pop_back();
    onlineConfigured = true;
}

bool DictionaryWordManager::IsValidKey(const std::string& key) {
    return key.size() == KEY_LENGTH && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

bool DictionaryWordManager::HasMeaning(const std::vector<WordInkData>& entry) {
    return !entry.empty() && entry.front().statusCode == WordInkData::STATUS_OK;
}

std::string DictionaryWordManager::RequestUrl(const std::string& base, const std::string& word,
                                              const std::string& key) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : Lower(word)) {
        if (c >= 'a' && c <= 'z') {
            escaped += c;
        } else {
            // The cast to unsigned keeps the shift from working on a negative char for bytes above
            // 127. An apostrophe is 0x27, so "Don't" becomes "don%27t".
            const auto u = static_cast<unsigned char>(c);
            escaped += '%';
            escaped += HEX[u >> 4];
            escaped += HEX[u & 15];
        }
    }
    return base + SERVICE_PATH + escaped + REQUEST_QUERY + key;
}

void DictionaryWordManager::SetOfflineDictionary(std::unique_ptr<OfflineDictionary> dictionary) {
    offline = std::move(dictionary);
    // Marks the opening as done, so Offline() keeps what was set here, even a null pointer,
    // instead of opening the file.
    offlineTried = true;
}

OfflineDictionary* DictionaryWordManager::Offline() {
    if (!offlineTried) {
        // Set before the attempt, so a missing or broken file is tried and logged once rather than
        // at each lookup.
        offlineTried = true;
        auto* files = GetServices().files;
        std::string error;
        if (files)
            offline = OfflineDictionary::Open(files->Root() / OFFLINE_FILE, &error);
        if (!offline)
            ww::Log::Warn("dictionary: " + (files ? error : std::string("no data folder")) +
                          "; words the service does not answer have no meaning");
    }
    return offline.get();
}

void DictionaryWordManager::Start() {
    wordListInks.clear();
}

// The callbacks of running requests hold a plain pointer to this object, so they are cancelled
// before it goes away.
void DictionaryWordManager::OnDestroy() {
    if (auto* http = GetServices().http)
        for (auto id : requests)
            http->Cancel(id);
    requests.clear();
}

bool DictionaryWordManager::PurchaseWordDictionary(const std::string& word) {
    auto* data = DataManager::TryInstance();
    return data && data->GetBool(SAVE_PREFIX + Lower(word), false);
}

void DictionaryWordManager::SavePurchaseWordDictionary(const std::string& word) {
    if (auto* data = DataManager::TryInstance()) {
        data->SetBool(SAVE_PREFIX + Lower(word), true);
        data->SaveDataInBackground();
    }
}

void DictionaryWordManager::OnEventWatchVideo() {
    if (auto* ads = AdvertisementsManager::TryInstance())
        ads->ShowRewardVideo([] { ww::Log::Info("dictionary: rewarded video watched"); });
}

void DictionaryWordManager::GetWord(const std::string& word) {
    // Looks under the word exactly as passed; Fetch repeats the check with the upper-case key,
    // which catches "cat" when "CAT" is cached.
    if (wordListInks.contains(word))
        return;
    Fetch(word);
}

bool DictionaryWordManager::OnlineReachable() const {
    // Fetch uses the http service without a check of its own and depends on this one.
    return onlineConfigured && GetServices().http && !GetServices().offline &&
           ww::Reachability::Current() != ww::NetworkReachability::NotReachable;
}

void DictionaryWordManager::Fetch(const std::string& word) {
    const std::string upper = TextCase::ToUpper(word);
    if (wordListInks.contains(upper))
        return;
    // Without a usable network the answer is stored before Fetch returns, so callers must be ready
    // for Store to run inside GetWord. The failure record is cached too, and the word is not
    // looked up again until Start clears the cache.
    if (!OnlineReachable()) {
        if (!AnswerOffline(upper))
            Store(upper, {WordInkData::NotFound(WordInkData::STATUS_NETWORK)});
        return;
    }
    ww::HttpRequest request;
    request.url = RequestUrl(baseAddress, word, apiKey);
    request.timeoutMs = REQUEST_TIMEOUT_MS;
    request.maxBodyBytes = DictionaryResponse::MAX_BYTES;
    // The answer never comes from inside Get, so the id is known by the time it does.
    auto id = std::make_shared<ww::HttpRequestId>(0);
    *id = GetServices().http->Get(std::move(request), [this, upper, id](const ww::HttpResponse& response) {
        // The id leaves the set before the answer is handled, so OnDestroy cancels only requests
        // still under way.
        requests.erase(*id);
        Answered(upper, response);
    });
    requests.insert(*id);
}

void DictionaryWordManager::Answered(const std::string& upper, const ww::HttpResponse& response) {
    if (wordListInks.contains(upper))
        return; // an earlier request for the same word answered first
    // No answer at all ends as STATUS_NETWORK when the packaged dictionary cannot help either; an
    // error status or an unreadable body ends as STATUS_NOT_FOUND.
    if (!response.transportOk) {
        ww::Log::Info("dictionary: no answer for " + upper + "; trying the packaged dictionary");
        if (!AnswerOffline(upper))
            Store(upper, {WordInkData::NotFound(WordInkData::STATUS_NETWORK)});
        return;
    }
    if (response.status >= 400) {
        ww::Log::Info("dictionary: the service answered " + std::to_string(response.status) + " for " +
                      upper);
        if (!AnswerOffline(upper))
            Store(upper, {WordInkData::NotFound(WordInkData::STATUS_NOT_FOUND)});
        return;
    }
    auto parsed = DictionaryResponse::Parse(response.body);
    if (!parsed.Ok()) {
        ww::Log::Warn("dictionary: the service's answer for " + upper + " cannot be read: " + parsed.error);
        if (!AnswerOffline(upper))
            Store(upper, {WordInkData::NotFound(WordInkData::STATUS_NOT_FOUND)});
        return;
    }
    // An empty list also parses well. It is cached as it is, without asking the packaged
    // dictionary, and HasMeaning then treats it as no meaning.
    Store(upper, std::move(parsed.definitions));
}

bool DictionaryWordManager::AnswerOffline(const std::string& upper) {
    auto* dictionary = Offline();
    if (!dictionary)
        return false;
    auto lookup = dictionary->Find(upper);
    // An error is logged but does not decide the result; only the found flag does.
    if (!lookup.error.empty())
        ww::Log::Warn("dictionary: " + lookup.error);
    if (!lookup.found)
        return false;
    Store(upper, std::move(lookup.meanings));
    return true;
}

void DictionaryWordManager::Store(const std::string& upper, std::vector<WordInkData> entry) {
    // Worked out before the entry is moved into the cache, as the vector must not be read
    // afterwards.
    const bool meaning = HasMeaning(entry);
    wordListInks[upper] = std::move(entry);
    auto pending = pendingCharges.find(upper);
    if (pending == pendingCharges.end())
        return;
    // The charge is taken out of the map before it runs, so it runs once at most, and a charge
    // that buys another word cannot disturb the iterator in use.
    auto charge = std::move(pending->second);
    pendingCharges.erase(pending);
    if (meaning) {
        if (charge)
            charge();
        return;
    }
    // Nothing to show: the purchase is undone and costs nothing.
    if (auto* data = DataManager::TryInstance()) {
        // For "CAT" this clears "Dictionary_cat", the same flag that Purchase set while the answer
        // was still on its way.
        data->SetBool(SAVE_PREFIX + Lower(upper), false);
        data->SaveDataInBackground();
    }
}

void DictionaryWordManager::Purchase(const std::string& word, std::function<void()> charge) {
    const std::string upper = TextCase::ToUpper(word);
    auto it = wordListInks.find(upper);
    if (it == wordListInks.end()) {
        // The flag and the charge must be in place before GetWord, because a packaged answer
        // reaches Store within that call. Registered later, the charge would find no answer left
        // to trigger it. Buying the same word again before its answer replaces the waiting charge,
        // so one charge at most runs.
        SavePurchaseWordDictionary(word);
        pendingCharges[upper] = std::move(charge);
        GetWord(word);
        return;
    }
    if (!HasMeaning(it->second))
        return; // nothing shown, nothing bought
    if (charge)
        charge();
    SavePurchaseWordDictionary(word);
}
