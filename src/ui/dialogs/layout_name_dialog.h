#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QLineEdit;
class QPushButton;

namespace listora {

// The small window that asks for a column layout's name: its caption is the proposed name, the field
// holds it, and "OK" is enabled only while the field holds more than blanks.
class TFrmLayoutName : public QDialog {
    Q_OBJECT

public:
    explicit TFrmLayoutName(const std::string& proposed, QWidget* parent = nullptr);

    // The field's text without surrounding blanks, as model text.
    std::string Name() const;

private:
    void UpdateOk();

    QLineEdit* m_name;
    QPushButton* m_ok;
};

// Shows the window modally: the name, or none when cancelled.
std::optional<std::string> AskLayoutName(const std::string& proposed, QWidget* parent);

} // namespace listora
