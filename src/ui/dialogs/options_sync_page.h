#pragma once

#include "ui/dialogs/calendar_discovery.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace listora {

class TTMApplicationPropManager;

class BackgroundJob;

// The Options dialog's "Synchronization" page: the CalDAV server, the account and the calendar the
// tasks are kept in step with, and how often. "Find Calendars" asks the server, on a worker thread,
// for the user's calendars that take tasks and fills the list; "New Calendar..." makes one. Both show
// that they are busy and report what went wrong beside the buttons; the window goes on meanwhile.
class OptionsSyncPage : public QWidget {
    Q_OBJECT

public:
    // Asks the name of a calendar to make; none cancels.
    using NameAsker = std::function<std::optional<std::string>(QWidget* parent)>;

    explicit OptionsSyncPage(QWidget* parent = nullptr);
    ~OptionsSyncPage() override;

    void SetNameAsker(NameAsker asker) { m_askName = std::move(asker); }

    void Load(const TTMApplicationPropManager& settings);
    void Store(TTMApplicationPropManager& settings) const;

    // Shows a stored calendar address as the chosen one (before any list is found).
    void SetCalendar(const std::string& url);
    // The chosen calendar's address; empty when none.
    std::string Calendar() const;
    // The enabled states follow the on/off box; call after loading the values.
    void UpdateEnabled();
    bool IsBusy() const;

    QCheckBox* syncing;
    QLineEdit* server;
    QLineEdit* user;
    QLineEdit* password;
    QComboBox* calendar;
    QPushButton* findCalendars;
    QPushButton* newCalendar;
    QSpinBox* minutes;
    QProgressBar* busy;
    QLabel* status;

signals:
    // A search or creation ended (the list and the status are filled).
    void CalendarsArrived();

private:
    ServerAccount Account() const;
    void OnFindCalendars();
    void OnNewCalendar();
    void Run(const QString& busyText, const QString& failureText,
             std::function<std::vector<CalendarChoice>(std::string& chosen)> work);
    void Fill(const std::vector<CalendarChoice>& calendars, const std::string& chosen);
    void SetBusy(bool on, const QString& text);

    NameAsker m_askName;
    BackgroundJob* m_job;
};

} // namespace listora
