#include "ui/dialogs/dialog_placement.h"

#include "app/settings.h"
#include "ui/platform/window_layout.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <exception>
#include <vector>

namespace listora {

namespace {
constexpr const char* kSection = "Default";
} // namespace

void DialogPlacement::Restore(QWidget& dialog) const {
    if (m_file.empty()) {
        return;
    }
    const TSettings file(m_file.string());
    const QRect rect(file.ReadValue(kSection, "Left", 0), file.ReadValue(kSection, "Top", 0),
                     file.ReadValue(kSection, "Width", 0), file.ReadValue(kSection, "Height", 0));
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
        TSettings file(m_file.string());
        file.BeginUpdate();
        file.WriteValue(kSection, "Left", rect.left());
        file.WriteValue(kSection, "Top", rect.top());
        file.WriteValue(kSection, "Width", rect.width());
        file.WriteValue(kSection, "Height", rect.height());
        file.EndUpdate();
    } catch (const std::exception&) {
    }
}

} // namespace listora
