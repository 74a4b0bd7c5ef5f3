#pragma once

#include <QIcon>
#include <QString>

namespace listora {

// The pictures a category can carry, by the index stored with it: the category tree, the category editor
// and the task grid's Category column all draw them from here. Index 0 is the picture of a new category,
// 1 that of the default "My Tasks".
class CategoryPictures {
public:
    static int Count();
    // A null icon for an index outside the list (the root's -1, or a number from a damaged file).
    static QIcon Icon(int index);
    // What the picture shows, for screen readers and tool tips; empty outside the list.
    static QString Name(int index);
};

} // namespace listora
