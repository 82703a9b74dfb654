#pragma once

#include <string>

#include "datatier/base/Primitives.h"
#include "toolkit/graphics/Rect.h"

namespace ControlMgmt {

// One button of a RadioDIBButton group: its bitmap, control id, size and
// the interview topic it stands for. It may carry a compact descriptor, a
// narrower picture of the same button that the group switches to when it
// is given too little width; owners give the compact descriptor the same
// control id. The rectangle and the flag are carried for the owner.
class RadioDIBBtnDescriptor {
public:
    // `value` becomes the button's client data.
    RadioDIBBtnDescriptor(std::string bitmapName, short buttonId, short width, short height, int value,
                          bool flag);
    RadioDIBBtnDescriptor(const RadioDIBBtnDescriptor&) = delete;
    RadioDIBBtnDescriptor& operator=(const RadioDIBBtnDescriptor&) = delete;
    // The compact descriptor belongs to the group, not to its descriptor.
    virtual ~RadioDIBBtnDescriptor() = default;

    virtual std::string getBitmapName() const { return m_bitmapName; }
    virtual short getButtonId() const { return m_buttonId; }
    virtual const Primitives::MVImmutableTopicIdentifier& getTopicId() const { return m_topicId; }
    virtual short getWidth() const { return m_width; }
    virtual short getHeight() const { return m_height; }
    virtual int getValue() const { return m_value; }
    virtual RadioDIBBtnDescriptor* getCompact() const { return m_compact; }
    virtual bool getFlag() const { return m_flag; }
    virtual void setBitmapName(const std::string& name) { m_bitmapName = name; }
    virtual void setButtonId(short id) { m_buttonId = id; }
    virtual void setTopicId(const Primitives::MVImmutableTopicIdentifier& topicId) { m_topicId = topicId; }
    virtual void setWidth(short width) { m_width = width; }
    virtual void setHeight(short height) { m_height = height; }
    virtual void setRect(const GraphicsMgmt::Rect& rect) { m_rect = rect; }
    virtual void setFlag(bool flag) { m_flag = flag; }
    virtual void setValue(int value) { m_value = value; }
    virtual void setCompact(RadioDIBBtnDescriptor* compact) { m_compact = compact; }

private:
    std::string m_bitmapName;
    short m_buttonId;
    Primitives::MVImmutableTopicIdentifier m_topicId;
    short m_width;
    short m_height;
    GraphicsMgmt::Rect m_rect;
    bool m_flag;
    int m_value;
    RadioDIBBtnDescriptor* m_compact = nullptr;
};

} // namespace ControlMgmt
