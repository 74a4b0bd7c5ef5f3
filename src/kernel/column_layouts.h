#pragma once

#include "core/task_types.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace listora {

class TTMArch;

// One column of a saved layout, keyed by the grid column's component name.
class TSTColumn {
public:
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    bool GetVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    std::int32_t GetWidth() const { return m_width; }
    void SetWidth(std::int32_t width) { m_width = width; }
    // -1 when the grid is not grouped by this column.
    std::int32_t GetGroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(std::int32_t groupIndex) { m_groupIndex = groupIndex; }

private:
    std::string m_name;
    bool m_visible = false;
    std::int32_t m_width = 0;
    std::int32_t m_groupIndex = -1;
};

// One named layout of a grid view: its columns in order and the sorted columns.
class TSTColumnList {
public:
    // View numbers: 0 the task grid, 1 the resource grid.
    static constexpr std::int32_t kTaskView = 0;
    static constexpr std::int32_t kResourceView = 1;
    // Sort directions of a SortOrders line.
    static constexpr std::int32_t kSortAscending = 1;
    static constexpr std::int32_t kSortDescending = 2;

    TSTColumnList() = default;
    TSTColumnList(const TSTColumnList&) = delete;
    TSTColumnList& operator=(const TSTColumnList&) = delete;

    const std::string& GetLayoutName() const { return m_layoutName; }
    void SetLayoutName(const std::string& name) { m_layoutName = name; }
    std::int32_t GetViewNumber() const { return m_viewNumber; }
    void SetViewNumber(std::int32_t view) { m_viewNumber = view; }

    std::int32_t GetColumnCount() const { return static_cast<std::int32_t>(m_columns.size()); }
    // None for an index out of range.
    TSTColumn* GetColumn(std::int32_t index) const;
    TSTColumn& AddColumn();
    void DeleteColumn(std::int32_t index);
    void ClearColumns() { m_columns.clear(); }

    // Lines "position=direction", one per sorted column, in the order the sort applies.
    const listora::TextLines& GetSortOrders() const { return m_sortOrders; }
    void SetSortOrders(const listora::TextLines& lines) { m_sortOrders = lines; }
    void ClearSortOrders() { m_sortOrders.clear(); }
    // Replaces the line of the position, or appends one when the position has none.
    void SetSortOrder(std::int32_t position, std::int32_t direction);

private:
    std::string m_layoutName;
    std::int32_t m_viewNumber = kTaskView;
    std::vector<std::unique_ptr<TSTColumn>> m_columns;
    listora::TextLines m_sortOrders;
};

// Every saved layout of the database, and which one each view currently uses. Layout names are
// compared without regard to ASCII letter case.
class TSTColumnListList {
public:
    // Called with the view number whenever a view's current layout is set to a different layout.
    using ChangeHandler = std::function<void(std::int32_t view)>;

    TSTColumnListList();
    ~TSTColumnListList();
    TSTColumnListList(const TSTColumnListList&) = delete;
    TSTColumnListList& operator=(const TSTColumnListList&) = delete;

    void SetOnChange(ChangeHandler handler) { m_onChange = std::move(handler); }

    std::int32_t GetCount() const { return static_cast<std::int32_t>(m_layouts.size()); }
    // None for an index out of range.
    TSTColumnList* GetLayout(std::int32_t index) const;
    // Removes every layout and every current-layout entry, without raising the change event.
    void Clear();

    TSTColumnList* FindLayout(const std::string& name) const;
    // None when a layout of that name exists already.
    TSTColumnList* AddLayout(const std::string& name);
    bool DeleteLayout(const std::string& name);
    // That very layout, even when another one carries the same name; false for one this list does not hold.
    bool DeleteLayout(const TSTColumnList* layout);

    std::int32_t LayoutCount(std::int32_t view) const;
    TSTColumnList* LayoutOfView(std::int32_t view, std::int32_t n) const;
    std::int32_t IndexInView(const TSTColumnList* layout, std::int32_t view) const;

    // When the view has no current layout yet, its first layout becomes current (quietly: asking
    // for the current layout never raises the change event).
    TSTColumnList* CurrentLayout(std::int32_t view);
    // The mapped layout only, none when the view has none.
    TSTColumnList* MappedLayout(std::int32_t view) const;
    // None unmaps the view. Throws std::invalid_argument for a layout this list does not hold.
    void SetCurrentLayout(std::int32_t view, TSTColumnList* layout);

    // The column layout block. Reading empties the list first, and leaves it empty when the block
    // is damaged (listora::ArchiveError); it makes layouts current without raising the change event.
    void ReadLayouts(TTMArch& archive);
    void WriteLayouts(TTMArch& archive) const;
    // The block as the database holds it: formats before 10 have none, so the list is only emptied.
    void LoadFromArchive(TTMArch& archive);
    void SaveToArchive(TTMArch& archive) const { WriteLayouts(archive); }

private:
    std::vector<std::unique_ptr<TSTColumnList>> m_layouts;
    std::map<std::int32_t, TSTColumnList*> m_current;
    ChangeHandler m_onChange;
};

} // namespace listora
