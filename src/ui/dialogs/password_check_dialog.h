#pragma once

#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;

namespace listora {

class Prompter;

// "Enter password": closes with Ok only once the typed password matches the stored one; it keeps asking
// until then or until the user cancels.
class TFrmPasswordCheck final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMaxLength = 15;

    TFrmPasswordCheck(std::string stored, Prompter& prompter, QWidget* parent = nullptr);

    QLineEdit* PasswordEdit() const { return m_password; }
    QPushButton* OkButton() const { return m_ok; }

public slots:
    void accept() override;

private:
    std::string m_stored;
    Prompter& m_prompter;
    QLineEdit* m_password = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace listora
