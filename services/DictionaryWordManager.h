#pragma once
// Finds, caches and sells the meanings of words. A word is asked of the online dictionary (Wordnik's
// definitions from Wiktionary) when a service address and key are configured and the machine has a
// network; otherwise, and whenever the service fails (an error status, no answer, a body that cannot
// be read), the English meanings packaged with the game answer (OfflineDictionary). What came back is
// cached for the run under the upper-case word; the first answer for a word wins, later ones are
// dropped. The bought flags ("Dictionary_" + lower-case word) live in the save store and are saved at
// once.
// Charging: a meaning is paid only when one is shown. Buying a word whose answer has not arrived yet
// leaves the charge waiting for it; an answer without a meaning (not found, no network, an empty
// list) drops the charge and the bought flag, so a failed lookup never costs gold.
// The key is a secret of the player's: it is never written to a log (nor is the request's address).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/HttpClient.h"
#include "services/WordInkData.h"

class OfflineDictionary;

class DictionaryWordManager : public SingletonComponent<DictionaryWordManager> {
public:
    static constexpr const char* SAVE_PREFIX = "Dictionary_";
    static constexpr const char* SERVICE_PATH = "/v4/word.json/";
    static constexpr const char* REQUEST_QUERY =
        "/definitions?limit=200&includeRelated=false&sourceDictionaries=wiktionary&useCanonical=false"
        "&includeTags=false&api_key=";
    static constexpr std::size_t KEY_LENGTH = 49;
    // Longer than the popup's 3-second wait, so that a slow answer still lands in the cache.
    static constexpr long REQUEST_TIMEOUT_MS = 8000;
    static constexpr const char* OFFLINE_FILE = "dictionary/english.dict"; // under the data folder

    DictionaryWordManager();
    ~DictionaryWordManager() override;

    // Configuration (settings of the player's, never compiled in). The base address ends before
    // "/v4/word.json/"; an address that is not http(s) or a key that is not 49 lower-case letters and
    // digits leaves the online service off (with a log line that does not show the key).
    void Configure(std::string baseAddress, std::string apiKey);
    bool IsOnlineConfigured() const { return onlineConfigured; }
    // The packaged dictionary: opened on the first lookup from the data folder unless set here.
    void SetOfflineDictionary(std::unique_ptr<OfflineDictionary> dictionary);

    const std::map<std::string, std::vector<WordInkData>>& GetWordListInks() const { return wordListInks; }
    // Makes sure a lookup for the word runs unless the cache already has an entry under `word` as passed.
    void GetWord(const std::string& word);
    bool PurchaseWordDictionary(const std::string& word);
    void SavePurchaseWordDictionary(const std::string& word);
    void OnEventWatchVideo();

    // Buys the word: the charge runs now when its meanings are in, later when they arrive, and never
    // when the answer holds none (the bought flag is then taken back).
    void Purchase(const std::string& word, std::function<void()> charge);

    // The address asked for a word: base, service path, the word in lower case with every byte outside
    // a-z percent-escaped, the query and the key.
    static std::string RequestUrl(const std::string& baseAddress, const std::string& word,
                                  const std::string& apiKey);
    static bool IsValidKey(const std::string& key);
    // The first record decides: true when it is a real meaning.
    static bool HasMeaning(const std::vector<WordInkData>& entry);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Fetch(const std::string& word);
    void Answered(const std::string& upper, const ww::HttpResponse& response);
    // Fills the entry from the packaged file; false when it does not know the word.
    bool AnswerOffline(const std::string& upper);
    void Store(const std::string& upper, std::vector<WordInkData> entry);
    bool OnlineReachable() const;
    OfflineDictionary* Offline();

    std::string baseAddress;
    std::string apiKey;
    bool onlineConfigured = false;
    std::unique_ptr<OfflineDictionary> offline;
    bool offlineTried = false;
    std::map<std::string, std::vector<WordInkData>> wordListInks;
    std::map<std::string, std::function<void()>> pendingCharges; // upper-case word -> its charge
    std::set<ww::HttpRequestId> requests;                        // under way
};
