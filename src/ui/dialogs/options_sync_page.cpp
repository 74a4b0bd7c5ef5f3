/*
 * Edits the CalDAV settings and fills the calendar list from the server without blocking the
 * window. Load and Store carry the values between the settings and the controls. The two calendar
 * buttons copy the typed account, hand the server call to Run, which starts it on the background
 * job, and Fill then rebuilds the list from the result. A list entry keeps the calendar's address
 * as its item data, and that address, not the visible text, is what gets stored.
 */
#include "ui/dialogs/options_sync_page.h"

#include "app/application_prop_manager.h"
#include "ui/dialogs/option_controls.h"
#include "ui/platform/background_job.h"
#include "ui/platform/display_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

namespace listora {

namespace {

// One day, 1440 minutes, is the upper end of the interval; a spin box clamps, so a larger stored
// value would show as 1440.
constexpr int kMostMinutes = 24 * 60;

// Returns nothing when the user cancels or types only spaces, so callers need a single test.
// Otherwise the name comes back trimmed: "  Work " gives "Work".
std::optional<std::string> AskCalendarName(QWidget* parent) {
    bool accepted = false;
    const QString name =
        QInputDialog::getText(parent, QStringLiteral("New Calendar"), QStringLiteral("Name of the new calendar:"),
                              QLineEdit::Normal, QStringLiteral("Tasks"), &accepted);
    if (!accepted || name.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return FromDisplayText(name.trimmed());
}

// The address follows the name so that two calendars with the same name can be told apart, as in
// "Tasks (/cal/a/)". A calendar without a name shows its address alone.
QString ChoiceText(const CalendarChoice& choice) {
    if (choice.displayName.empty()) {
        return ToDisplayText(choice.url);
    }
    return ToDisplayText(choice.displayName) + QStringLiteral(" (") + ToDisplayText(choice.url) + QLatin1Char(')');
}

} // namespace

OptionsSyncPage::OptionsSyncPage(QWidget* parent)
    : QWidget(parent), syncing(NewCheckBox(QStringLiteral("&Synchronize tasks with a CalDAV server"), this)),
      server(NewLineEdit(QStringLiteral("Server address"), this)), user(NewLineEdit(QStringLiteral("User name"), this)),
      password(NewLineEdit(QStringLiteral("Password"), this, true)),
      calendar(NewComboBox({}, QStringLiteral("Calendar"), this)),
      findCalendars(new QPushButton(QStringLiteral("&Find Calendars"), this)),
      newCalendar(new QPushButton(QStringLiteral("&New Calendar..."), this)),
      minutes(NewSpinBox(1, kMostMinutes, QStringLiteral("Synchronize every"), this)), busy(new QProgressBar(this)),
      status(new QLabel(this)), m_askName(AskCalendarName), m_job(new BackgroundJob(this)) {
    setObjectName(QStringLiteral("OptionsSyncPage"));
    server->setPlaceholderText(QStringLiteral("https://calendar.example.org/"));
    // Sizes the list for 28 characters rather than for its longest entry, so a long address cannot
    // widen the dialog.
    calendar->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    calendar->setMinimumContentsLength(28);
    findCalendars->setAccessibleName(QStringLiteral("Find Calendars"));
    newCalendar->setAccessibleName(QStringLiteral("New Calendar..."));
    // A bar that moves without an end: the server's answer takes what it takes.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setAccessibleName(QStringLiteral("Busy"));
    busy->setVisible(false);
    status->setWordWrap(true);
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Wrapped text has no natural width of its own; this minimum keeps long messages from
    // collapsing into a tall, narrow column.
    status->setMinimumWidth(status->fontMetrics().averageCharWidth() * 36);

    auto* calendarButtons = new QHBoxLayout;
    calendarButtons->addWidget(findCalendars);
    calendarButtons->addWidget(newCalendar);
    calendarButtons->addWidget(busy, 1);

    auto* everyRow = new QHBoxLayout;
    everyRow->addWidget(minutes);
    everyRow->addWidget(new QLabel(QStringLiteral("min"), this));
    everyRow->addStretch();

    auto* form = new QFormLayout;
    AddFormRow(*form, QStringLiteral("Server &address:"), server);
    AddFormRow(*form, QStringLiteral("&User name:"), user);
    AddFormRow(*form, QStringLiteral("&Password:"), password);
    AddFormRow(*form, QStringLiteral("&Calendar:"), calendar);
    form->addRow(QString(), calendarButtons);
    // The field is a layout here, for which a form cannot pick a buddy by itself, so the label is
    // tied to the spin box explicitly.
    form->addRow(NewBuddyLabel(QStringLiteral("Synchronize &every"), minutes, this), everyRow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(syncing);
    layout->addLayout(form);
    layout->addWidget(status);
    layout->addStretch();

    // Each call places its second widget after its first, so the chain has to run in the order of
    // the form, from top to bottom.
    setTabOrder(syncing, server);
    setTabOrder(server, user);
    setTabOrder(user, password);
    setTabOrder(password, calendar);
    setTabOrder(calendar, findCalendars);
    setTabOrder(findCalendars, newCalendar);
    setTabOrder(newCalendar, minutes);

    connect(syncing, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    connect(findCalendars, &QPushButton::clicked, this, [this] { OnFindCalendars(); });
    connect(newCalendar, &QPushButton::clicked, this, [this] { OnNewCalendar(); });
    connect(m_job, &BackgroundJob::StatusReported, this, [this](const QString& text) {
        // An empty report is dropped so that the last message stays readable.
        if (!text.isEmpty()) {
            status->setText(text);
        }
    });
    // No toggled signal has fired yet, so the initial unchecked state has to be applied by hand.
    UpdateEnabled();
}

OptionsSyncPage::~OptionsSyncPage() = default;

void OptionsSyncPage::Load(const TTMApplicationPropManager& settings) {
    syncing->setChecked(settings.CalDavUsing());
    server->setText(ToDisplayText(settings.CalDavServer()));
    user->setText(ToDisplayText(settings.CalDavUser()));
    password->setText(ToDisplayText(settings.CalDavPassword()));
    SetCalendar(settings.CalDavCalendar());
    minutes->setValue(settings.CalDavSyncMin());
    // setChecked emits toggled only when the state changes, so loading an unchanged value would
    // not refresh the controls without this call.
    UpdateEnabled();
}

// Writes all the fields even while synchronizing is switched off, so the account is still there
// when it is switched on again. Only the address is trimmed; spaces in the user name and password
// are kept as typed.
void OptionsSyncPage::Store(TTMApplicationPropManager& settings) const {
    settings.SetCalDavUsing(syncing->isChecked());
    settings.SetCalDavServer(FromDisplayText(server->text().trimmed()));
    settings.SetCalDavUser(FromDisplayText(user->text()));
    settings.SetCalDavPassword(FromDisplayText(password->text()));
    settings.SetCalDavCalendar(Calendar());
    settings.SetCalDavSyncMin(minutes->value());
}

// Shows the stored address as the sole entry, without asking the server. An empty address leaves
// the list empty, which Calendar() reports as an empty string again.
void OptionsSyncPage::SetCalendar(const std::string& url) {
    calendar->clear();
    if (!url.empty()) {
        calendar->addItem(ToDisplayText(url), ToDisplayText(url));
        calendar->setCurrentIndex(0);
    }
}

std::string OptionsSyncPage::Calendar() const {
    return calendar->currentIndex() < 0 ? std::string() : FromDisplayText(calendar->currentData().toString());
}

bool OptionsSyncPage::IsBusy() const {
    return m_job->IsRunning();
}

// The fields follow the check box alone and stay editable during a server call, because the call
// works on its own copy of the account. The buttons also need an idle job.
void OptionsSyncPage::UpdateEnabled() {
    const bool on = syncing->isChecked();
    const bool idle = !m_job->IsRunning();
    for (QWidget* field : {static_cast<QWidget*>(server), static_cast<QWidget*>(user), static_cast<QWidget*>(password),
                           static_cast<QWidget*>(calendar), static_cast<QWidget*>(minutes)}) {
        field->setEnabled(on);
    }
    findCalendars->setEnabled(on && idle);
    newCalendar->setEnabled(on && idle);
}

// Reads what is typed now, not what is stored, so an account can be tried before it is saved. The
// address is trimmed as in Store.
ServerAccount OptionsSyncPage::Account() const {
    return {FromDisplayText(server->text().trimmed()), FromDisplayText(user->text()),
            FromDisplayText(password->text())};
}

void OptionsSyncPage::OnFindCalendars() {
    const ServerAccount account = Account();
    if (account.server.empty()) {
        status->setText(QStringLiteral("Type the server's address first."));
        server->setFocus();
        return;
    }
    // The account is captured by value because the work must not touch the widgets from another
    // thread. It leaves the chosen address empty, which makes Fill keep the current selection.
    Run(QStringLiteral("Looking for calendars on the server..."), QStringLiteral("The calendars could not be found: "),
        [account](std::string&) { return DiscoverTaskCalendars(account, nullptr); });
}

void OptionsSyncPage::OnNewCalendar() {
    const ServerAccount account = Account();
    if (account.server.empty()) {
        status->setText(QStringLiteral("Type the server's address first."));
        server->setFocus();
        return;
    }
    // Asked only after the address check, so nobody types a name in vain. Cancelling leaves the
    // page as it was.
    const std::optional<std::string> name = m_askName(this);
    if (!name) {
        return;
    }
    Run(QStringLiteral("Making the calendar on the server..."), QStringLiteral("The calendar could not be made: "),
        [account, name = *name](std::string& chosen) { return MakeTaskCalendar(account, name, chosen, nullptr); });
}

void OptionsSyncPage::Run(const QString& busyText, const QString& failureText,
                          std::function<std::vector<CalendarChoice>(std::string& chosen)> work) {
    // The worker's results live here until the outcome arrives on this thread.
    struct Outcome {
        std::vector<CalendarChoice> calendars;
        std::string chosen;
    };
    // Both callbacks share ownership, so the results outlive the work and are still there when the
    // completion handler reads them.
    auto outcome = std::make_shared<Outcome>();
    const bool started =
        m_job->Start([outcome, work = std::move(work)](StatusSink&) { outcome->calendars = work(outcome->chosen); },
                     [this, outcome, failureText](const std::string& error) {
                         // UpdateEnabled, called in here, asks the job whether it is running, so
                         // the buttons come back only if the job already counts as idle at this
                         // point.
                         SetBusy(false, QString());
                         if (!error.empty()) {
                             // On failure the list is left alone, so the earlier selection
                             // survives.
                             status->setText(failureText + ToDisplayText(error));
                         } else {
                             Fill(outcome->calendars, outcome->chosen);
                         }
                         // Emitted after success and failure alike, once the page shows the
                         // outcome.
                         Q_EMIT CalendarsArrived();
                     });
    // Marked busy only after Start has succeeded: before it the job would still be idle and
    // UpdateEnabled would leave the buttons enabled. A refused start changes nothing on the page.
    if (started) {
        SetBusy(true, busyText);
    }
}

void OptionsSyncPage::Fill(const std::vector<CalendarChoice>& calendars, const std::string& chosen) {
    // Has to be read before clear(), which drops the current entry. With "/b/" selected and "/a/",
    // "/b/" found, the second entry is selected again; a chosen address takes precedence over the
    // old selection.
    const std::string wanted = chosen.empty() ? Calendar() : chosen;
    calendar->clear();
    for (const CalendarChoice& choice : calendars) {
        calendar->addItem(ChoiceText(choice), ToDisplayText(choice.url));
        if (choice.url == wanted) {
            calendar->setCurrentIndex(calendar->count() - 1);
        }
    }
    // The list stays empty here, so Calendar() returns an empty address from now on.
    if (calendars.empty()) {
        status->setText(
            QStringLiteral("The server offers no calendar that takes tasks: make one with New Calendar..."));
        return;
    }
    // A list with entries ends up with one selected; when the wanted address is not among them, it
    // is the first.
    if (calendar->currentIndex() < 0) {
        calendar->setCurrentIndex(0);
    }
    status->setText(calendars.size() == 1
                        ? QStringLiteral("1 calendar for tasks found.")
                        : QString::number(calendars.size()) + QStringLiteral(" calendars for tasks found."));
}

// The text is used only when switching on; when switching off, the caller sets the final message
// itself.
void OptionsSyncPage::SetBusy(bool on, const QString& text) {
    busy->setVisible(on);
    if (on) {
        status->setText(text);
        setCursor(Qt::BusyCursor);
    } else {
        unsetCursor();
    }
    UpdateEnabled();
}

} // namespace listora
