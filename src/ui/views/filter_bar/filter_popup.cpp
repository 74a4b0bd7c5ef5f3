/*
 * Builds the frame of a popup editor: a body layout for the editor's own controls, the OK and
 * Cancel buttons below it, and a size that outlives the popup. DropDownBelow takes the stored size
 * when there is one, places the popup and opens it without blocking. Closing it, accepted or not,
 * runs StoreSize, so the size store has to be set before the popup drops down.
 */
#include "ui/views/filter_bar/filter_popup.h"

#include "app/layout_files.h"
#include "app/settings.h"
#include "ui/views/ok_cancel_buttons.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <exception>

namespace listora {

FilterPopup::FilterPopup(const QString& accessibleName, QWidget* parent) : QDialog(parent, Qt::Popup) {
    setAccessibleName(accessibleName);
    auto* layout = new QVBoxLayout(this);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body);
    const OkCancelButtons buttons = AddOkCancelButtons(*this);
    m_ok = buttons.ok;
    layout->addWidget(buttons.box);
    setSizeGripEnabled(true);
    // Comes after the buttons: SetModified reaches through m_ok, which is null until then, and
    // leaves OK disabled at the start.
    SetModified(false);
    connect(this, &QDialog::finished, this, &FilterPopup::StoreSize);
}

void FilterPopup::SetSizeStore(std::string path, std::string section) {
    m_sizePath = std::move(path);
    m_sizeSection = std::move(section);
}

void FilterPopup::StoreSize() {
    if (m_sizePath.empty()) {
        return;
    }
    try {
        SettingsTable size(PopupSizeSection::kTable, m_sizeSection);
        size.Set(PopupSizeSection::kHeight, height());
        size.Set(PopupSizeSection::kWidth, width());
        TSettings settings(m_sizePath);
        size.Write(settings);
    } catch (const std::exception&) {
        // A popup's size is not worth a message.
    }
}

void FilterPopup::SetModified(bool modified) {
    m_modified = modified;
    m_ok->setEnabled(modified);
}

void FilterPopup::DropDownBelow(QWidget* anchor) {
    adjustSize();
    QSize size(std::max(width(), anchor->width()), height());
    if (!m_sizePath.empty()) {
        try {
            SettingsTable stored(PopupSizeSection::kTable, m_sizeSection);
            // The designed size goes in first, since KeepValue leaves an entry alone that the file
            // lacks: with only a width stored, the height stays as designed.
            stored.Set(PopupSizeSection::kWidth, size.width());
            stored.Set(PopupSizeSection::kHeight, size.height());
            TSettings settings(m_sizePath);
            stored.Read(settings, nullptr, SettingsTable::Absent::KeepValue);
            size = QSize(stored.Int(PopupSizeSection::kWidth), stored.Int(PopupSizeSection::kHeight));
        } catch (const std::exception&) {
            // An unreadable file: the designed size.
        }
    }
    resize(size.expandedTo(minimumSizeHint()));
    QPoint place = anchor->mapToGlobal(QPoint(0, anchor->height()));
    // Kept on the screen: above the row when there is no room below it.
    if (const QScreen* screen = anchor->screen()) {
        const QRect room = screen->availableGeometry();
        if (place.y() + height() > room.bottom()) {
            place.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - height());
        }
        // The upper bound is never below the lower one, as std::clamp requires: a popup wider than
        // the screen starts at its left edge.
        place.setX(std::clamp(place.x(), room.left(), std::max(room.left(), room.right() - width())));
    }
    move(place);
    open();
}

} // namespace listora

namespace listora {

void FilterPopup::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // A popup has no window frame of its own: an edge keeps it apart from the panel below it.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline reaches one pixel past its rectangle on the right and at the bottom,
    // where it would be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace listora
