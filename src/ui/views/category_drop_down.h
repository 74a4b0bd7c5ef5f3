#pragma once

#include <QIcon>
#include <QWidget>

class QFrame;
class QLineEdit;
class QToolButton;

namespace listora {

class CategoryTreeView;

// A box showing the chosen category with a drop-down button whose popup holds a category tree (the
// tree's controller, in picker mode, decides what a pick does). Alt+Down, F4 or the button opens the
// popup; Esc closes it; in the tree Enter or a double click picks.
class TCategoryDropDown final : public QWidget {
    Q_OBJECT

public:
    explicit TCategoryDropDown(QWidget* parent = nullptr);

    CategoryTreeView& Tree() const { return *m_tree; }
    QLineEdit& TextBox() const { return *m_text; }
    void SetCategoryText(const QString& text, const QIcon& icon = {});
    QString CategoryText() const;

    bool IsOpen() const;
    void ShowPopup();
    void HidePopup();

Q_SIGNALS:
    void popupOpened();
    void popupClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_text;
    QToolButton* m_button;
    QFrame* m_popup;
    CategoryTreeView* m_tree;
    QAction* m_iconAction = nullptr;
};

} // namespace listora
