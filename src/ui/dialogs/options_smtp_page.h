#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace listora {

// The Options dialog's "SMTP" page. User and password are enabled exactly while "Login" is chosen.
class OptionsSmtpPage : public QWidget {
public:
    explicit OptionsSmtpPage(QWidget* parent = nullptr);

    // Follows the authentication list; call after loading the values.
    void UpdateEnabled();

    QLineEdit* host;
    QComboBox* authentication;
    QLineEdit* user;
    QLineEdit* password;
    QSpinBox* port;
    QLineEdit* senderName;
    QLineEdit* senderEMail;
    QPushButton* test;
    QLabel* status;
};

} // namespace listora
