#include "ui/dialogs/options_sync_page.h"

#include "app/application_prop_manager.h"
#include "ui/dialogs/option_controls.h"
#include "ui/platform/display_text.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace listora {

OptionsSyncPage::OptionsSyncPage(QWidget* parent)
    : QWidget(parent), syncing(NewCheckBox(QStringLiteral("&Synchronize the tasks with a CalDAV calendar"), this)),
      server(NewLineEdit(QStringLiteral("CalDAV server"), this)),
      user(NewLineEdit(QStringLiteral("CalDAV user"), this)),
      password(NewLineEdit(QStringLiteral("CalDAV password"), this, true)),
      calendar(NewLineEdit(QStringLiteral("CalDAV calendar"), this)),
      minutes(NewSpinBox(1, 1440, QStringLiteral("Synchronize every"), this)) {
    server->setPlaceholderText(QStringLiteral("https://example.com/dav/"));
    calendar->setPlaceholderText(QStringLiteral("the first calendar with tasks, or one named after the database"));
    auto* form = new QFormLayout;
    AddFormRow(*form, QStringLiteral("Ser&ver:"), server);
    AddFormRow(*form, QStringLiteral("&User:"), user);
    AddFormRow(*form, QStringLiteral("&Password:"), password);
    AddFormRow(*form, QStringLiteral("&Calendar:"), calendar);
    AddFormRow(*form, QStringLiteral("Synchronize &every (minutes):"), minutes);

    auto* note = new QLabel(QStringLiteral("The tasks are also synchronized when the program starts and ends."), this);
    note->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(syncing);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addStretch();

    connect(syncing, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    UpdateEnabled();
}

void OptionsSyncPage::Load(const TTMApplicationPropManager& settings) {
    syncing->setChecked(settings.CalDavUsing());
    server->setText(ToDisplayText(settings.CalDavServer()));
    user->setText(ToDisplayText(settings.CalDavUser()));
    password->setText(ToDisplayText(settings.CalDavPassword()));
    calendar->setText(ToDisplayText(settings.CalDavCalendar()));
    minutes->setValue(settings.CalDavSyncMin());
    UpdateEnabled();
}

void OptionsSyncPage::Store(TTMApplicationPropManager& settings) const {
    settings.SetCalDavUsing(syncing->isChecked());
    settings.SetCalDavServer(FromDisplayText(server->text()));
    settings.SetCalDavUser(FromDisplayText(user->text()));
    settings.SetCalDavPassword(FromDisplayText(password->text()));
    settings.SetCalDavCalendar(FromDisplayText(calendar->text()));
    settings.SetCalDavSyncMin(minutes->value());
}

void OptionsSyncPage::UpdateEnabled() {
    const bool on = syncing->isChecked();
    for (QWidget* field : {static_cast<QWidget*>(server), static_cast<QWidget*>(user), static_cast<QWidget*>(password),
                           static_cast<QWidget*>(calendar), static_cast<QWidget*>(minutes)}) {
        field->setEnabled(on);
    }
}

} // namespace listora
