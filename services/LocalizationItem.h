#pragma once
// One row of the language list: the language's flag, its name in its own language and the check mark
// of the current language. While on screen it is linked from its LocalizationObj, so that a language
// change can take the mark off the row it leaves; the link is cleared when the row goes back to the
// list's pool or is destroyed. A press switches to the row's language (the popup stays open); a
// press on the current language changes nothing.
#include "services/LocalizationManager.h"
#include "ui/ExpandableListItem.h"

namespace ww {
class Image;
class Node;
class Text;
} // namespace ww

class LocalizationItem : public ScrollRectFrameWork::ExpandableListItem<LocalizationObj*>,
                         public ILocalizationItem {
public:
    ww::Text* nameText = nullptr;
    ww::Image* icon = nullptr;
    ww::Node* checkObj = nullptr;
    LocalizationObj* localizationObj = nullptr;

    void Initialize(LocalizationObj*& dataObject) override;
    void Setup(LocalizationObj*& dataObject, bool isExpanded) override;
    void Collapsed() override {}
    void Removed() override;
    void VisibleHighLight(bool visible) override;
    void OnEventClicked();

protected:
    void OnDestroy() override;

private:
    void Unlink();
};
