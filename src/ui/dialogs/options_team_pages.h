#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace listora {

// The Options dialog's pages of the team edition.

// "FTP": "Using proxy" enables the five proxy controls, "Send Notification" the address.
class OptionsFtpPage : public QWidget {
public:
    explicit OptionsFtpPage(QWidget* parent = nullptr);

    // Follows the two check boxes; call after loading the values.
    void UpdateEnabled();

    QLineEdit* host;
    QLineEdit* user;
    QLineEdit* password;
    QLineEdit* outdir;
    QCheckBox* proxyUsing;
    QLineEdit* proxyHost;
    QSpinBox* proxyPort;
    QLineEdit* proxyUser;
    QLineEdit* proxyPassword;
    QComboBox* proxyType;
    QCheckBox* sendNotify;
    QLineEdit* httpAddress;
};

// "E-Mail": the task fields of notify messages (one checkable item per field, in two columns) and the
// two subject templates.
class OptionsEMailPage : public QWidget {
public:
    explicit OptionsEMailPage(QWidget* parent = nullptr);

    QListWidget* fields;
    QComboBox* subjectTask;
    QComboBox* subjectTaskList;
    QCheckBox* attachCSV;
};

} // namespace listora
