/*
 * Keeps a saved copy of the values in memory; when failSaves is set, Save leaves that copy
 * untouched and counts the failure.
 */
#include "platform/MemoryPreferenceStore.h"

namespace ww {

bool MemoryPreferenceStore::Save(std::string* error) {
    if (failSaves) {
        ++failedSaveCount;
        if (error) {
            *error = "saving is switched off for this test";
        }
        return false;
    }
    ++saveCount;
    saved = values;
    return true;
}

} // namespace ww
