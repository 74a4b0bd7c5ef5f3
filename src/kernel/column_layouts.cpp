/*
 * Keeps named column layouts for views, remembers which one is current in a view, and stores them
 * in the archive. The list owns its layouts, while the map of current ones holds plain pointers
 * into it, so a layout must leave the map before it is destroyed. In the archive the current
 * layouts are given by name, and names are compared without regard to case. Loading relies on the
 * archive's version having been set, and ReadLayouts and WriteLayouts must agree field by field.
 */
#include "kernel/column_layouts.h"

#include "filter/filter_text.h"
#include "model/task_note.h"
#include "io/archive_count.h"
#include "io/tm_archive.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace listora {

namespace {

constexpr std::int32_t kFirstVersionWithLayouts = 10;
// LayoutName, ViewNumber, column count and SortOrders at their smallest.
constexpr std::uint64_t kSmallestLayoutRecord = 4 + 4 + 4 + 4;
// Name, Visible, Width and GroupIndex.
constexpr std::uint64_t kSmallestColumnRecord = 4 + 1 + 4 + 4;
// Views whose current layout the block names, in the order it names them.
constexpr std::int32_t kStoredViews[] = {TSTColumnList::kTaskView, TSTColumnList::kResourceView};

// The equals sign ends the key, so a search for position 1 looks for "1=" and does not match the
// line "12=1".
std::string SortOrderKey(std::int32_t position) {
    return std::to_string(position) + "=";
}

} // namespace

TSTColumn* TSTColumnList::GetColumn(std::int32_t index) const {
    if (index < 0 || index >= GetColumnCount()) {
        return nullptr;
    }
    return m_columns[static_cast<std::size_t>(index)].get();
}

TSTColumn& TSTColumnList::AddColumn() {
    return *m_columns.emplace_back(std::make_unique<TSTColumn>());
}

void TSTColumnList::DeleteColumn(std::int32_t index) {
    if (index >= 0 && index < GetColumnCount()) {
        m_columns.erase(m_columns.begin() + index);
    }
}

// SetSortOrder(2, 1) stores the line "2=1". A later direction for position 2 replaces that line
// where it stands, while a new position goes at the end.
void TSTColumnList::SetSortOrder(std::int32_t position, std::int32_t direction) {
    const std::string key = SortOrderKey(position);
    std::string line = key + std::to_string(direction);
    const auto existing = std::find_if(m_sortOrders.begin(), m_sortOrders.end(),
                                       [&](const std::string& l) { return l.starts_with(key); });
    if (existing != m_sortOrders.end()) {
        *existing = std::move(line);
    } else {
        m_sortOrders.push_back(std::move(line));
    }
}

TSTColumnListList::TSTColumnListList() = default;

TSTColumnListList::~TSTColumnListList() = default;

TSTColumnList* TSTColumnListList::GetLayout(std::int32_t index) const {
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return m_layouts[static_cast<std::size_t>(index)].get();
}

void TSTColumnListList::Clear() {
    m_current.clear();
    m_layouts.clear();
}

TSTColumnList* TSTColumnListList::FindLayout(const std::string& name) const {
    for (const auto& layout : m_layouts) {
        if (listora::SameTextIgnoringCase(layout->GetLayoutName(), name)) {
            return layout.get();
        }
    }
    return nullptr;
}

// A name that differs from an existing one only by case counts as taken and gives null. The vector
// holds pointers, so layouts handed out earlier stay valid when it grows.
TSTColumnList* TSTColumnListList::AddLayout(const std::string& name) {
    if (FindLayout(name) != nullptr) {
        return nullptr;
    }
    auto& layout = m_layouts.emplace_back(std::make_unique<TSTColumnList>());
    layout->SetLayoutName(name);
    return layout.get();
}

bool TSTColumnListList::DeleteLayout(const std::string& name) {
    return DeleteLayout(FindLayout(name));
}

bool TSTColumnListList::DeleteLayout(const TSTColumnList* layout) {
    if (layout == nullptr) {
        return false;
    }
    // Entries pointing at the layout go first, since erasing it from m_layouts destroys it. The
    // match is by address, so a layout of another list removes nothing and gives false.
    std::erase_if(m_current, [layout](const auto& entry) { return entry.second == layout; });
    return std::erase_if(m_layouts, [layout](const auto& owned) { return owned.get() == layout; }) != 0;
}

std::int32_t TSTColumnListList::LayoutCount(std::int32_t view) const {
    return static_cast<std::int32_t>(std::count_if(
        m_layouts.begin(), m_layouts.end(), [view](const auto& layout) { return layout->GetViewNumber() == view; }));
}

// n goes down only at layouts of the view, because the view is tested first. With views 0, 1, 0 in
// the list, LayoutOfView(0, 1) passes the first, skips the second and returns the third.
TSTColumnList* TSTColumnListList::LayoutOfView(std::int32_t view, std::int32_t n) const {
    if (n < 0) {
        return nullptr;
    }
    for (const auto& layout : m_layouts) {
        if (layout->GetViewNumber() == view && n-- == 0) {
            return layout.get();
        }
    }
    return nullptr;
}

// Reverses LayoutOfView, counting only layouts of the view; a layout of another view gives -1.
std::int32_t TSTColumnListList::IndexInView(const TSTColumnList* layout, std::int32_t view) const {
    std::int32_t index = 0;
    for (const auto& candidate : m_layouts) {
        if (candidate->GetViewNumber() != view) {
            continue;
        }
        if (candidate.get() == layout) {
            return index;
        }
        ++index;
    }
    return -1;
}

// Falls back to the view's first layout and records it, so later calls and WriteLayouts see the
// same choice. The change callback is not run for this. A view without layouts gives null and
// records nothing.
TSTColumnList* TSTColumnListList::CurrentLayout(std::int32_t view) {
    if (TSTColumnList* mapped = MappedLayout(view)) {
        return mapped;
    }
    TSTColumnList* first = LayoutOfView(view, 0);
    if (first != nullptr) {
        m_current[view] = first;
    }
    return first;
}

TSTColumnList* TSTColumnListList::MappedLayout(std::int32_t view) const {
    const auto found = m_current.find(view);
    return found != m_current.end() ? found->second : nullptr;
}

void TSTColumnListList::SetCurrentLayout(std::int32_t view, TSTColumnList* layout) {
    if (layout != nullptr && std::none_of(m_layouts.begin(), m_layouts.end(),
                                          [layout](const auto& owned) { return owned.get() == layout; })) {
        // A layout of another list would be left dangling once that list lets it go.
        throw std::invalid_argument("The layout does not belong to this list");
    }
    // MappedLayout is asked rather than CurrentLayout, which could record the first layout merely
    // by being asked.
    if (MappedLayout(view) == layout) {
        return;
    }
    if (layout != nullptr) {
        m_current[view] = layout;
    } else {
        m_current.erase(view);
    }
    // The map is already updated, so a callback that asks for the view's layout gets the new one.
    if (m_onChange) {
        m_onChange(view);
    }
}

void TSTColumnListList::ReadLayouts(TTMArch& archive) {
    // Because the list is cleared first, a read that throws leaves it empty; the layouts read so
    // far go with the local vector.
    Clear();
    std::vector<std::unique_ptr<TSTColumnList>> layouts;
    const std::int32_t layoutCount = listora::ReadRecordCount(archive, kSmallestLayoutRecord, "column layouts");
    layouts.reserve(static_cast<std::size_t>(layoutCount));
    for (std::int32_t i = 0; i < layoutCount; ++i) {
        auto layout = std::make_unique<TSTColumnList>();
        layout->SetLayoutName(archive.ReadString());
        layout->SetViewNumber(archive.ReadInt32());
        const std::int32_t columnCount = listora::ReadRecordCount(archive, kSmallestColumnRecord, "layout columns");
        for (std::int32_t c = 0; c < columnCount; ++c) {
            TSTColumn& column = layout->AddColumn();
            column.SetName(archive.ReadString());
            column.SetVisible(archive.ReadBool());
            column.SetWidth(archive.ReadInt32());
            column.SetGroupIndex(archive.ReadInt32());
        }
        layout->SetSortOrders(listora::NoteLines(archive.ReadString()));
        layouts.push_back(std::move(layout));
    }
    std::vector<std::string> currentNames;
    for ([[maybe_unused]] std::int32_t view : kStoredViews) {
        currentNames.push_back(archive.ReadString());
    }

    // Only a whole block replaces the list.
    m_layouts = std::move(layouts);
    // Names can be resolved only now, as FindLayout searches m_layouts. A name that matches
    // nothing leaves its view without an entry.
    for (std::size_t i = 0; i < std::size(kStoredViews); ++i) {
        // An empty name stands for "none", even when some layout happens to have an empty name.
        TSTColumnList* layout = currentNames[i].empty() ? nullptr : FindLayout(currentNames[i]);
        if (layout != nullptr) {
            m_current[kStoredViews[i]] = layout;
        }
    }
}

void TSTColumnListList::WriteLayouts(TTMArch& archive) const {
    archive.WriteInt32(GetCount());
    for (const auto& layout : m_layouts) {
        archive.WriteString(layout->GetLayoutName());
        archive.WriteInt32(layout->GetViewNumber());
        archive.WriteInt32(layout->GetColumnCount());
        for (std::int32_t c = 0; c < layout->GetColumnCount(); ++c) {
            const TSTColumn& column = *layout->GetColumn(c);
            archive.WriteString(column.GetName());
            archive.WriteBool(column.GetVisible());
            archive.WriteInt32(column.GetWidth());
            archive.WriteInt32(column.GetGroupIndex());
        }
        archive.WriteString(listora::NoteText(layout->GetSortOrders()));
    }
    for (std::int32_t view : kStoredViews) {
        // A view with no recorded layout is written as an empty name, which ReadLayouts takes as
        // none.
        const TSTColumnList* current = MappedLayout(view);
        archive.WriteString(current != nullptr ? current->GetLayoutName() : std::string());
    }
}

void TSTColumnListList::LoadFromArchive(TTMArch& archive) {
    // A version that was never set is -1 and also ends here. Nothing is read from the archive in
    // this case, so its position does not move.
    if (archive.GetVersion() < kFirstVersionWithLayouts) {
        Clear();
        return;
    }
    ReadLayouts(archive);
}

} // namespace listora
