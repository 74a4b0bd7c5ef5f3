#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace listora {

// The controls of the Options dialog's first three pages. The dialog loads and stores their values;
// the pages only lay them out.

// "General".
class OptionsGeneralPage : public QWidget {
public:
    explicit OptionsGeneralPage(QWidget* parent = nullptr);

    QCheckBox* autoRun;
    QCheckBox* minimizeOnStartUp;
    QCheckBox* passwordProtection;
    QPushButton* changePassword;
    QSpinBox* autoSaveMin;
    QCheckBox* minimizeByEsc;
    // A second backup folder (a synced folder, a drive; empty: none) and how many copies it keeps.
    QLineEdit* backupExtraFolder;
    QSpinBox* backupExtraCopies;
};

// "Appearance".
class OptionsAppearancePage : public QWidget {
public:
    explicit OptionsAppearancePage(QWidget* parent = nullptr);

    QComboBox* lookAndFeel;
    QCheckBox* nativeStyle;
};

// "Tasks List".
class OptionsTasksListPage : public QWidget {
public:
    explicit OptionsTasksListPage(QWidget* parent = nullptr);

    QSpinBox* gridRowHeight;
    QCheckBox* crossOutDone;
    QCheckBox* noteAsPlainText;
    QComboBox* roundEA;
};

} // namespace listora
