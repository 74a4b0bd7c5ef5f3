#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace listora {

enum class ColumnAlignment : std::uint8_t { Left = 0, Right = 1, Center = 2 };

// One task field that e-mail messages and HTML to-do lists may show.
class TTaskColumn {
public:
    TTaskColumn(int fieldId, std::string caption, listora::ColumnAlignment alignment, bool visible = true)
        : m_fieldId(fieldId), m_caption(std::move(caption)), m_alignment(alignment), m_visible(visible) {}

    int FieldId() const { return m_fieldId; }
    const std::string& Caption() const { return m_caption; }
    listora::ColumnAlignment Alignment() const { return m_alignment; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }

private:
    int m_fieldId;
    std::string m_caption;
    listora::ColumnAlignment m_alignment;
    bool m_visible;
};

// The 22 task fields of messages and to-do lists, always in the same order; only the visible
// flags change.
class TTaskColumnList {
public:
    TTaskColumnList() { Reset(); }

    int Count() const { return static_cast<int>(m_items.size()); }
    // nullptr for an index out of range.
    TTaskColumn* Item(int index);
    const TTaskColumn* Item(int index) const;

    // One character per entry: "1" visible, "0" hidden.
    std::string VisibleFlagsText() const;
    // Entry i becomes visible exactly when character i is "1"; entries beyond the text, and
    // characters beyond the list, are ignored.
    void SetVisibleFlags(std::string_view flags);
    // The default entries, all visible.
    void Reset();

private:
    std::vector<TTaskColumn> m_items;
};

} // namespace listora
