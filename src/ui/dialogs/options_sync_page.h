#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QSpinBox;
class TTMApplicationPropManager;

namespace listora {

// The Options dialog's "Synchronization" page: the CalDAV server that carries the tasks between the
// user's machines, and how often they are synchronised. The fields are enabled while synchronising is on.
class OptionsSyncPage : public QWidget {
public:
    explicit OptionsSyncPage(QWidget* parent = nullptr);

    void Load(const TTMApplicationPropManager& settings);
    void Store(TTMApplicationPropManager& settings) const;
    void UpdateEnabled();

    QCheckBox* syncing;
    QLineEdit* server;
    QLineEdit* user;
    QLineEdit* password;
    QLineEdit* calendar;
    QSpinBox* minutes;
};

} // namespace listora
