#pragma once

#include <QApplication>
#include <QCursor>

namespace listora {

// The wait cursor over the whole application while work of a few seconds runs on the user interface's
// thread; the cursor before it comes back however the work ends.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace listora
