#pragma once

#include <QDialog>

class QVBoxLayout;
class QPushButton;

namespace listora {

// A popup editor of a filter bar row: it drops down below the row's value, any change marks it modified,
// "Ok" (enabled only once modified) keeps the change and Esc or a click elsewhere closes it without.
class FilterPopup : public QDialog {
    Q_OBJECT

public:
    explicit FilterPopup(const QString& accessibleName, QWidget* parent = nullptr);

    // Shows the popup below the widget, as wide as it at least; the caller hears finished().
    void DropDownBelow(QWidget* anchor);
    bool IsModified() const { return m_modified; }
    QPushButton* OkButton() const { return m_ok; }

protected:
    // The editor's own controls go here; the buttons come below them.
    QVBoxLayout* Body() const { return m_body; }
    void SetModified(bool modified);
    void MarkModified() { SetModified(true); }
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_body = nullptr;
    QPushButton* m_ok = nullptr;
    bool m_modified = false;
};

} // namespace listora
