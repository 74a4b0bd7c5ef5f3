#include "ui/dialogs/dialog_placement.h"

#include "app/layout_files.h"
#include "app/settings.h"
#include "ui/platform/window_layout.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <exception>
#include <vector>

namespace listora {

using File = DialogPlacementFile;

void DialogPlacement::Restore(QWidget& dialog) const {
    if (m_file.empty()) {
        return;
    }
    TSettings file(m_file.string());
    SettingsTable place(File::kTable);
    place.Read(file);
    const QRect rect(place.Int(File::kLeft), place.Int(File::kTop), place.Int(File::kWidth), place.Int(File::kHeight));
    std::vector<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens.push_back(screen->availableGeometry());
    }
    if (!WindowLayout::IsOnSomeScreen(rect, screens)) {
        return;
    }
    // The stored place is that of the dialog's inside, as Save takes it: a window manager's frame is not known
    // before the dialog shows, so a frame place given now would become the inside's and climb each time.
    // Never smaller than the dialog needs, so no label is clipped.
    dialog.setGeometry(QRect(rect.topLeft(), rect.size().expandedTo(dialog.minimumSizeHint())));
}

void DialogPlacement::Save(const QWidget& dialog) const {
    if (m_file.empty()) {
        return;
    }
    const QRect rect = dialog.isMaximized() || dialog.isMinimized() ? dialog.normalGeometry() : dialog.geometry();
    try {
        SettingsTable place(File::kTable);
        place.Set(File::kLeft, rect.left());
        place.Set(File::kTop, rect.top());
        place.Set(File::kWidth, rect.width());
        place.Set(File::kHeight, rect.height());
        TSettings file(m_file.string());
        place.Write(file);
    } catch (const std::exception&) {
    }
}

} // namespace listora
