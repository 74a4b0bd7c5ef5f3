#pragma once

#include <filesystem>

class QWidget;

namespace listora {

// Where a dialog's inside (without the window manager's frame) stood and how large it was, kept in its
// placement file ("<ClassName>.dsk" in the layout folder), section "Default". A file that cannot be read or
// written, or a place no screen shows, leaves the dialog at its own size over its parent: a placement is
// not worth a message.
class DialogPlacement {
public:
    // An empty path keeps nothing.
    explicit DialogPlacement(std::filesystem::path file = {}) : m_file(std::move(file)) {}

    void Restore(QWidget& dialog) const;
    void Save(const QWidget& dialog) const;

private:
    std::filesystem::path m_file;
};

} // namespace listora
