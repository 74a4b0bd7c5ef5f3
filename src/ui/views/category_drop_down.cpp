/*
 * Combines a read-only text box, an arrow button and a category tree in a popup window into one
 * drop-down. The button, Alt+Down and F4 lead to ShowPopup, which sizes and places the popup and
 * gives the tree the focus. Closing is handled in eventFilter on the popup's hide event, so the
 * focus returns to the text and popupClosed goes out however the popup was closed. The owner sets
 * the displayed text through SetCategoryText; nothing here copies a choice from the tree.
 */
#include "ui/views/category_drop_down.h"

#include "ui/views/category_tree_view.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace listora {

namespace {
constexpr int kPopupRows = 12;
} // namespace

// Members are initialised in the order the class declares them, so m_popup must be declared before
// m_tree, which takes it as parent.
TCategoryDropDown::TCategoryDropDown(QWidget* parent)
    : QWidget(parent), m_text(new QLineEdit(this)), m_button(new QToolButton(this)),
      m_popup(new QFrame(this, Qt::Popup)), m_tree(new CategoryTreeView(m_popup)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_text->setReadOnly(true);
    m_text->setObjectName(QStringLiteral("eCategoryText"));
    m_text->setAccessibleName(QStringLiteral("Category:"));
    m_text->installEventFilter(this);
    layout->addWidget(m_text, 1);
    m_button->setArrowType(Qt::DownArrow);
    m_button->setObjectName(QStringLiteral("eCategoryButton"));
    m_button->setAccessibleName(QStringLiteral("Choose category"));
    m_button->setToolTip(QStringLiteral("Choose category (Alt+Down)"));
    // The text box keeps the keyboard focus when the button is clicked, and as focus proxy it also
    // gets the focus meant for the whole control.
    m_button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_button);
    setFocusProxy(m_text);
    connect(m_button, &QToolButton::clicked, this, [this] {
        if (IsOpen()) {
            HidePopup();
        } else {
            ShowPopup();
        }
    });

    m_popup->setFrameShape(QFrame::StyledPanel);
    auto* popupLayout = new QVBoxLayout(m_popup);
    popupLayout->setContentsMargins(1, 1, 1, 1);
    popupLayout->addWidget(m_tree);
    m_tree->setObjectName(QStringLiteral("eCategoryTree"));
    m_tree->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_tree->installEventFilter(this);
    m_popup->installEventFilter(this);
}

void TCategoryDropDown::SetCategoryText(const QString& text, const QIcon& icon) {
    m_text->setText(text);
    // The line edit creates an action for the icon, and removeAction merely detaches it. Without
    // the delete, old actions would pile up with each new category.
    if (m_iconAction != nullptr) {
        m_text->removeAction(m_iconAction);
        delete m_iconAction;
        m_iconAction = nullptr;
    }
    if (!icon.isNull()) {
        m_iconAction = m_text->addAction(icon, QLineEdit::LeadingPosition);
    }
}

QString TCategoryDropDown::CategoryText() const {
    return m_text->text();
}

bool TCategoryDropDown::IsOpen() const {
    return m_popup->isVisible();
}

void TCategoryDropDown::ShowPopup() {
    if (IsOpen()) {
        return;
    }
    // sizeHintForRow gives -1 for an empty tree, in which case the font height plus 4 sets the row
    // height.
    const int rowHeight = std::max(m_tree->sizeHintForRow(0), fontMetrics().height() + 4);
    const QSize size(std::max(width(), m_tree->sizeHint().width() / 2), rowHeight * kPopupRows);
    QPoint below = mapToGlobal(QPoint(0, height()));
    // Above the box when the screen has no room below it.
    if (const QScreen* screen = this->screen(); screen != nullptr) {
        const QRect room = screen->availableGeometry();
        // With rows of 20 the popup is 240 high. Under a box from y 900 to 924 on a screen ending
        // at 1079 it would reach 1164, so it goes to 900 - 240 = 660.
        if (below.y() + size.height() > room.bottom()) {
            below.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        }
        // A popup wider than the screen would put the upper limit below the lower one, which
        // std::clamp does not allow; the inner max then pins it to the left edge.
        below.setX(std::clamp(below.x(), room.left(), std::max(room.left(), room.right() - size.width())));
    }
    m_popup->resize(size);
    m_popup->move(below);
    // Directly connected slots run while the popup is still hidden, so they can prepare the tree
    // before it appears, but its size is already settled.
    Q_EMIT popupOpened();
    m_popup->show();
    m_tree->setFocus(Qt::PopupFocusReason);
}

void TCategoryDropDown::HidePopup() {
    if (IsOpen()) {
        m_popup->hide();
    }
}

bool TCategoryDropDown::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets the popup process its own hide event as well.
    if (watched == m_popup && event->type() == QEvent::Hide) {
        m_text->setFocus(Qt::PopupFocusReason);
        Q_EMIT popupClosed();
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_text) {
        const bool altDown = key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier) != 0;
        if (altDown || key->key() == Qt::Key_F4) {
            ShowPopup();
            return true;
        }
    } else if (key->key() == Qt::Key_Escape) {
        HidePopup();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace listora
