#pragma once

#include <cstdint>
#include <string>

namespace GlyphMgmt {

// One button of a compiled page, as the toolkit's button racks take it: its
// label, the command text kept beside it, where it goes, the command it
// raises and how it looks.
class CompiledButtonInfo {
public:
    // Kinds: 0 plain, 1 a "Back" button, 2 a button with one of the known
    // labels, a label looked up in the data tier, or a task button.
    CompiledButtonInfo(const std::string& label, const std::string& altLabel, std::int16_t id,
                       std::int16_t position, int kind, int style);
    CompiledButtonInfo(const CompiledButtonInfo& other);
    CompiledButtonInfo& operator=(const CompiledButtonInfo& other);
    virtual ~CompiledButtonInfo();

    virtual void setLabel(const std::string& label) { m_label = label; }
    virtual void setAltLabel(const std::string& altLabel) { m_altLabel = altLabel; }
    virtual std::string getLabel() const { return m_label; }
    virtual std::string getAltLabel() const { return m_altLabel; }
    // -1, or the place the display item gives.
    virtual std::int16_t getPosition() const { return m_position; }
    virtual std::int16_t getId() const { return m_id; }
    virtual int getKind() const { return m_kind; }
    virtual int getStyle() const { return m_style; }

private:
    std::string m_label;
    std::string m_altLabel;
    std::int16_t m_position;
    std::int16_t m_id;
    int m_kind;
    int m_style;
};

} // namespace GlyphMgmt
