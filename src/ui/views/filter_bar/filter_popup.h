#pragma once

#include <QDialog>

#include <string>

class QVBoxLayout;
class QPushButton;

namespace listora {

// A popup editor of a filter bar row: it drops down below the row's value, any change marks it modified,
// "OK" (enabled only once modified) keeps the change and Esc or a click elsewhere closes it without.
class FilterPopup : public QDialog {
    Q_OBJECT

public:
    explicit FilterPopup(const QString& accessibleName, QWidget* parent = nullptr);

    // Where the popup keeps the size the user gave it ("PopupWidth" and "PopupHeight" in the section of
    // a settings file); an empty path keeps nothing.
    void SetSizeStore(std::string path, std::string section);
    // Shows the popup below the widget, as wide as it at least, at its stored size; the caller hears
    // finished().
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
    void StoreSize();

    QVBoxLayout* m_body = nullptr;
    std::string m_sizePath;
    std::string m_sizeSection;
    QPushButton* m_ok = nullptr;
    bool m_modified = false;
};

} // namespace listora
