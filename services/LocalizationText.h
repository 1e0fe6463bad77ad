#pragma once
// Keeps a label of the scene in the current language: after its first frame and after every language
// change it shows the text of nameLocalizationId. A missing key leaves the label's text as it was. It
// never changes the label's font, size or colour.
#include <string>
#include <vector>

#include "core/MonoHandler.h"
#include "platform/Event.h"
#include "platform/Routine.h"

namespace ww {
class Text;
}

class LocalizationText : public MonoHandler {
public:
    std::string nameLocalizationId;
    ww::Text* text = nullptr; // the label; the one on the same node when not set

    void Refresh();
    // Authoring: every key of the current language, and choosing one as this label's key.
    std::vector<std::string> KeysForEditor() const;
    void ChooseKey(const std::string& key);

protected:
    void Start() override;

private:
    ww::Routine StartUp();
    ww::Text* Label();

    ww::Connections connections;
};
