#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QLineEdit;

namespace listora {

class Prompter;

// "Create a new password": the new password typed twice into masked fields that turn letters to
// lower case. "OK" closes only when the first field is not empty and both fields agree; otherwise
// "Invalid Password" is shown and the first field takes the focus again.
class TFrmNewPassword : public QDialog {
    Q_OBJECT

public:
    explicit TFrmNewPassword(Prompter& prompter, QWidget* parent = nullptr);

    // The first field's text as model text.
    std::string Password() const;

    void accept() override;

private:
    Prompter& m_prompter;
    QLineEdit* m_password;
    QLineEdit* m_confirmation;
};

// Shows "Create a new password" modally: the new password, or nothing when cancelled.
std::optional<std::string> AskNewPassword(QWidget* parent, Prompter& prompter);

// How a window asks for a new password; tests put a scripted answer in place of the modal window.
using NewPasswordAsker = std::function<std::optional<std::string>(QWidget* parent)>;

} // namespace listora
