/*
 * Keeps a grid's columns and sort orders in plain vectors, so layout code can be run and compared
 * without a real grid. The overridden setters change the vectors and then go through Changed,
 * which counts the change if no update is open and calls the callback. Begin and End calls move a
 * depth counter that Changed reads. Tests may also edit the public vectors directly; that neither
 * counts nor calls back.
 */
#pragma once

#include "ui/models/column_layout_target.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace listora::test {

// A grid view's columns as plain values. Every change made outside Begin/EndLayoutUpdate is counted, and
// each change is told to onChange, as a real grid tells the window of moved, resized or grouped columns.
class FakeColumnLayoutTarget final : public ColumnLayoutTarget {
public:
    struct Column {
        std::string name;
        bool visible = true;
        int width = 0;
        // Minus one means the column is not grouped; zero and up is its grouping level.
        int groupIndex = -1;
    };

    explicit FakeColumnLayoutTarget(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            // The size is read before the column is added, so widths run 60, 70, 80 and so on, and
            // a width that lands on the wrong column shows.
            columns.push_back({name, true, 60 + 10 * static_cast<int>(columns.size()), -1});
        }
    }

    std::vector<Column> columns;
    // Position and direction, in the order added. Positions are stored as given, and MoveColumn
    // does not renumber them.
    std::vector<std::pair<int, int>> sorts;
    std::function<void()> onChange;
    int changesOutsideUpdate = 0;
    int finishedUpdates = 0;

    // Everything a layout keeps, as one line to compare.
    std::string Arrangement() const {
        // A visible "Name" of width 60, a hidden "Due" of width 70 in group 0 and one sort (1, 0)
        // give "Name:60 Due(hidden):70g0 | 1=0".
        std::string text;
        for (const Column& c : columns) {
            text += c.name + (c.visible ? "" : "(hidden)") + ":" + std::to_string(c.width) +
                    (c.groupIndex >= 0 ? "g" + std::to_string(c.groupIndex) : "") + " ";
        }
        text += "|";
        for (const auto& [position, direction] : sorts) {
            text += " " + std::to_string(position) + "=" + std::to_string(direction);
        }
        return text;
    }

    int ColumnCount() const override { return static_cast<int>(columns.size()); }
    std::string ColumnName(int position) const override { return columns.at(position).name; }
    int PositionOfColumn(const std::string& name) const override {
        for (int i = 0; i < ColumnCount(); ++i) {
            if (columns[i].name == name) {
                return i;
            }
        }
        return -1;
    }
    bool ColumnVisible(int position) const override { return columns.at(position).visible; }
    int ColumnWidth(int position) const override { return columns.at(position).width; }
    int ColumnGroupIndex(int position) const override { return columns.at(position).groupIndex; }

    void MoveColumn(int from, int to) override {
        // Copied before the erase destroys it. The target counts in the list without the moved
        // column: moving 0 to 2 in A B C leaves B C, then gives B C A.
        const Column moved = columns.at(from);
        columns.erase(columns.begin() + from);
        columns.insert(columns.begin() + to, moved);
        Changed();
    }
    void SetColumnVisible(int position, bool visible) override {
        columns.at(position).visible = visible;
        Changed();
    }
    void SetColumnWidth(int position, int width) override {
        columns.at(position).width = width;
        Changed();
    }
    void SetColumnGroupIndex(int position, int groupIndex) override {
        columns.at(position).groupIndex = groupIndex;
        Changed();
    }
    std::vector<std::pair<int, int>> SortOrders() const override { return sorts; }
    void ClearSorting() override {
        sorts.clear();
        Changed();
    }
    void AddSortColumn(int position, int direction) override {
        sorts.emplace_back(position, direction);
        Changed();
    }
    void BeginLayoutUpdate() override { ++m_depth; }
    void EndLayoutUpdate() override {
        // Calls may nest, and only the outermost End counts as a finished update.
        if (--m_depth == 0) {
            ++finishedUpdates;
        }
    }

private:
    void Changed() {
        if (m_depth == 0) {
            ++changesOutsideUpdate;
        }
        // Runs after the change is in place, also while an update is open. The check is needed
        // because calling an empty std::function throws.
        if (onChange) {
            onChange();
        }
    }

    int m_depth = 0;
};

} // namespace listora::test
