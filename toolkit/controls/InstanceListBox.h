#pragma once

#include <map>

#include "datatier/base/Primitives.h"
#include "datatier/model/TaxReturnHandle.h"
#include "toolkit/controls/ListBox.h"
#include "toolkit/graphics/DIBitmap.h"
#include "toolkit/graphics/Size.h"

namespace ControlMgmt {

class Viewport;

// The list of the instances of an interview topic that has several (one
// item per wage statement, say). Next to each item it can show where the
// data of that instance came from: an imported instance, or one loaded
// from last year's return, that was not yet reviewed gets the review
// picture, and the item's text is coloured by the kind of source. The
// source is read from the client properties of the instance's form copy.
//
// The owner fills the list: it adds the items with their topics as item
// objects, tells the list which topic instance each item stands for, and
// which return and form to look at.
class InstanceListBox : public OwnerDrawnListBox {
public:
    InstanceListBox(unsigned short id, Viewport* parent);
    ~InstanceListBox() override;

    GraphicsMgmt::Color getSelectedTextColor(int index) override;
    GraphicsMgmt::Color getSelectedBackgroundColor() override;
    GraphicsMgmt::Color getTextColor(int index) override;
    // The review picture for an unreviewed imported or last-year item, then
    // its text beside the place of the picture.
    void drawItemText(GraphicsMgmt::Graphics& graphics, int index, const GraphicsMgmt::Rect& rect,
                      bool selected) override;

    // Without the state the list forgets the return.
    void setShowImportState(bool show);
    // Forgets which instance the items stand for.
    void setReturnAndForm(const DataMgmt::TaxReturnHandle& taxReturn,
                          const Primitives::MVImmutableFormIdentifier& form);
    // The topic instance (1 and up) the item stands for; its item object is
    // then the topic's handle.
    void setItemInstance(unsigned short index, int instance);
    // 0 no special source; 1 loaded from last year; 2 or 3 imported; plus 4
    // once reviewed.
    short getItemImportState(int index);

private:
    struct ItemSource {
        int copy = 0;
        int line = 0; // 0: the item has no line of its own
    };

    ItemSource resolveItem(int index);
    GraphicsMgmt::Color stateColor(int index);

    GraphicsMgmt::DIBitmap m_reviewPicture;
    GraphicsMgmt::Size m_pictureSize;
    bool m_showState = false;
    DataMgmt::TaxReturnHandle m_return;
    Primitives::MVImmutableFormIdentifier m_form;
    std::map<unsigned short, int> m_instances;
};

} // namespace ControlMgmt
