/*
 * Looks up words in a packed dictionary through a seekable stream, reading one word's block at a
 * time. Open and FromBytes differ only in the stream they make; both pass the new object to Check,
 * which fills in the word count or gives back nullptr. Find turns the word into an index key,
 * narrows the index to one record, then reads and splits the block it points at. Reads go through
 * ReadAt and move the one shared stream position, so lookups on the same object must not overlap.
 */
#include "services/OfflineDictionary.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {
// Joins four little-endian bytes: hex 10 27 00 00 gives 10000. Reading them as unsigned char keeps
// values from 128 up from being sign-extended over the higher bytes.
std::uint32_t ReadU32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}
} // namespace

OfflineDictionary::OfflineDictionary(std::unique_ptr<std::istream> in, std::uintmax_t size, std::string name)
    : in(std::move(in)), size(size), name(std::move(name)) {}

std::string OfflineDictionary::Broken(const std::string& why) const {
    return "the dictionary file " + name + " is broken: " + why;
}

// "Cat" becomes CAT, while "don't" gives an empty key because of the apostrophe, and Find then
// returns without reading.
std::string OfflineDictionary::IndexKey(const std::string& word) {
    if (word.empty() || word.size() > WORD_BYTES)
        return {};
    std::string key = word;
    for (char& c : key) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z')
            return {};
    }
    return key;
}

bool OfflineDictionary::ReadAt(std::uintmax_t offset, char* out, std::size_t bytes) {
    // The offset is tested first so that size - offset cannot wrap; adding offset and bytes could
    // overflow instead.
    if (offset > size || bytes > size - offset)
        return false;
    // A read that hit the end leaves the stream failed, and seekg would then do nothing; clearing
    // it keeps one failed lookup from spoiling the next.
    in->clear();
    in->seekg(static_cast<std::streamoff>(offset));
    in->read(out, static_cast<std::streamsize>(bytes));
    return static_cast<std::size_t>(in->gcount()) == bytes;
}

std::unique_ptr<OfflineDictionary> OfflineDictionary::Check(std::unique_ptr<OfflineDictionary> d,
                                                            std::string* error) {
    // The message takes the file's name from d, which lives until Check returns.
    auto fail = [&](const std::string& why) -> std::unique_ptr<OfflineDictionary> {
        if (error)
            *error = d->Broken(why);
        return nullptr;
    };
    if (d->size > MAX_FILE_BYTES)
        return fail("larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    char header[HEADER_BYTES];
    if (!d->ReadAt(0, header, HEADER_BYTES) || std::memcmp(header, MAGIC, 8) != 0)
        return fail("no dictionary header");
    d->count = ReadU32(header + 8);
    if (d->count > MAX_WORDS)
        return fail("more than " + std::to_string(MAX_WORDS) + " words");
    // Summed in uintmax_t so it cannot wrap: 40,000 words need 16 + 40,000 * 32 = 1,280,016 bytes.
    // An index that ends exactly at the end of the file passes.
    if (HEADER_BYTES + std::uintmax_t{d->count} * RECORD_BYTES > d->size)
        return fail("the index runs past the end of the file");
    return d;
}

std::unique_ptr<OfflineDictionary> OfflineDictionary::Open(const std::filesystem::path& file,
                                                           std::string* error) {
    std::error_code ec;
    const bool regular = std::filesystem::is_regular_file(file, ec);
    // Only a regular file is asked for its size; the test below also catches a failure here.
    const auto bytes = regular ? std::filesystem::file_size(file, ec) : 0;
    auto stream = std::make_unique<std::ifstream>(file, std::ios::binary);
    if (!regular || ec || !*stream) {
        if (error)
            *error = "the dictionary file " + file.string() + " cannot be read";
        return nullptr;
    }
    return Check(
        std::unique_ptr<OfflineDictionary>(new OfflineDictionary(std::move(stream), bytes, file.string())),
        error);
}

std::unique_ptr<OfflineDictionary> OfflineDictionary::FromBytes(std::string bytes, const std::string& name,
                                                                std::string* error) {
    // Taken before the move, after which the string's length can no longer be relied on.
    const auto length = bytes.size();
    auto stream = std::make_unique<std::istringstream>(std::move(bytes), std::ios::binary);
    return Check(std::unique_ptr<OfflineDictionary>(new OfflineDictionary(std::move(stream), length, name)),
                 error);
}

OfflineDictionary::Lookup OfflineDictionary::Find(const std::string& word) {
    Lookup result;
    const std::string key = IndexKey(word);
    if (key.empty())
        return result;
    // With zero padding CAT sorts before CATS, since 0 is less than S. A 24-letter key leaves no
    // closing zero, so the buffer is compared by length.
    char padded[WORD_BYTES] = {};
    std::memcpy(padded, key.data(), key.size());
    // Binary search over the fixed-size records: about 16 reads of 32 bytes for 40,000 words.
    std::uint32_t low = 0, high = count;
    char record[RECORD_BYTES];
    // The word can only be in [low, high). The two meet when it is absent, and a count of 0 skips
    // the loop.
    while (low < high) {
        const std::uint32_t mid = low + (high - low) / 2;
        if (!ReadAt(HEADER_BYTES + std::uintmax_t{mid} * RECORD_BYTES, record, RECORD_BYTES)) {
            result.error = Broken("an index record cannot be read");
            return result;
        }
        const int order = std::memcmp(record, padded, WORD_BYTES);
        if (order < 0) {
            low = mid + 1;
            continue;
        }
        if (order > 0) {
            high = mid;
            continue;
        }
        const std::uint32_t offset = ReadU32(record + WORD_BYTES);
        const std::uint32_t length = ReadU32(record + WORD_BYTES + 4);
        // Tested before the block is allocated, so a wrong length cannot claim gigabytes.
        if (length > MAX_ENTRY_BYTES) {
            result.error = Broken("the entry of " + key + " is longer than " +
                                  std::to_string(MAX_ENTRY_BYTES) + " bytes");
            return result;
        }
        const std::uintmax_t dataStart = HEADER_BYTES + std::uintmax_t{count} * RECORD_BYTES;
        std::string block(length, '\0');
        // A block may not start inside the header or index. A length of 0 passes and ends as not
        // found, without an error.
        if (offset < dataStart || !ReadAt(offset, block.data(), length)) {
            result.error = Broken("the entry of " + key + " lies outside the file's meanings");
            return result;
        }
        std::size_t start = 0;
        while (start < block.size() && result.meanings.size() < MAX_MEANINGS) {
            std::size_t end = block.find('\n', start);
            if (end == std::string::npos)
                end = block.size();
            const std::string line = block.substr(start, end - start);
            start = end + 1;
            const auto tab = line.find('\t');
            if (tab == std::string::npos || tab + 1 >= line.size())
                continue; // not a meaning: skipped, the others still show
            WordInkData meaning;
            // Counts the meanings kept, not the lines: if the second of three lines has no tab,
            // the third gets position 2.
            meaning.position = static_cast<int>(result.meanings.size()) + 1;
            meaning.sourceDictionary = SOURCE;
            meaning.partOfSpeech = "(" + line.substr(0, tab) + ")";
            meaning.text = line.substr(tab + 1);
            result.meanings.push_back(std::move(meaning));
        }
        result.found = !result.meanings.empty();
        return result;
    }
    return result;
}
