/*
 * Builds the FTP and e-mail pages of the Options dialog and keeps the FTP page's enabled states in
 * step with its two check boxes. The controls are public pointers that other code fills and reads;
 * nothing is loaded, stored or checked here. Each page makes its controls first, as its own
 * children, then places them in layouts, so Qt deletes them with the page. The e-mail page has no
 * reactions of its own: it only offers a field list, two subject templates and a check box.
 */
#include "ui/dialogs/options_team_pages.h"

#include "ui/dialogs/ftp_proxy_type_choice.h"
#include "ui/dialogs/option_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

namespace listora {

namespace {

// The presets are only suggestions: the user may type a template of his own. NoInsert keeps typed
// text out of the drop-down list, so it stays just the presets, and the text must be read from the
// edit line, not by index.
QComboBox* NewSubjectList(const QStringList& presets, const QString& accessibleName, QWidget* parent) {
    QComboBox* list = NewComboBox(presets, accessibleName, parent);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    // Room for about 32 characters, so that the width does not depend on how long the presets are.
    list->setMinimumContentsLength(32);
    return list;
}

} // namespace

// Every access key on this page is different, which is why the proxy captions mark odd letters:
// "Hos&t" beside "&Host", "Us&er" beside "&User". Check the whole page before changing one, since
// a shared key no longer goes straight to its control.
OptionsFtpPage::OptionsFtpPage(QWidget* parent)
    : QWidget(parent), host(NewLineEdit(QStringLiteral("FTP host"), this)),
      user(NewLineEdit(QStringLiteral("FTP user"), this)),
      password(NewLineEdit(QStringLiteral("FTP password"), this, true)),
      outdir(NewLineEdit(QStringLiteral("FTP host directory"), this)),
      proxyUsing(NewCheckBox(QStringLiteral("Using pro&xy"), this)),
      proxyHost(NewLineEdit(QStringLiteral("Proxy host"), this)),
      proxyPort(NewSpinBox(1, 9999, QStringLiteral("Proxy port"), this)),
      proxyUser(NewLineEdit(QStringLiteral("Proxy user"), this)),
      proxyPassword(NewLineEdit(QStringLiteral("Proxy password"), this, true)),
      proxyType(NewComboBox(FtpProxyTypeCaptions(), QStringLiteral("Proxy type"), this)),
      sendNotify(NewCheckBox(QStringLiteral("&Send Notification"), this)),
      httpAddress(NewLineEdit(QStringLiteral("HTTP address"), this)) {
    auto* parameters = new QGroupBox(QStringLiteral("FTP parameters"), this);
    auto* site = new QFormLayout(parameters);
    AddFormRow(*site, QStringLiteral("&Host:"), host);
    AddFormRow(*site, QStringLiteral("&User:"), user);
    AddFormRow(*site, QStringLiteral("&Password:"), password);
    AddFormRow(*site, QStringLiteral("Host &directory:"), outdir);

    // A group of their own: the proxy's boxes are told apart from the site's of the same caption.
    auto* proxyBox = new QGroupBox(QStringLiteral("Proxy server"), this);
    auto* proxy = new QFormLayout(proxyBox);
    AddFormRow(*proxy, QStringLiteral("Hos&t:"), proxyHost);
    AddFormRow(*proxy, QStringLiteral("Po&rt:"), proxyPort);
    AddFormRow(*proxy, QStringLiteral("Us&er:"), proxyUser);
    AddFormRow(*proxy, QStringLiteral("Pass&word:"), proxyPassword);
    AddFormRow(*proxy, QStringLiteral("T&ype:"), proxyType);

    auto* notification = new QFormLayout;
    AddFormRow(*notification, QStringLiteral("HTTP &address:"), httpAddress);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(parameters);
    layout->addWidget(proxyUsing);
    layout->addWidget(proxyBox);
    layout->addWidget(sendNotify);
    layout->addLayout(notification);
    layout->addStretch();

    // A box reports toggled only when its state really changes, so the call at the end covers the
    // state the page starts in.
    connect(proxyUsing, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    connect(sendNotify, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    UpdateEnabled();
}

// Reads both boxes afresh and sets every dependent control, so it may be called at any time and
// any number of times. Disabled controls keep their values: switching the proxy off and on again
// brings back the same host and port.
void OptionsFtpPage::UpdateEnabled() {
    const bool usingProxy = proxyUsing->isChecked();
    // The casts give the list's elements one common type, without which the loop would not
    // compile.
    for (QWidget* control :
         {static_cast<QWidget*>(proxyHost), static_cast<QWidget*>(proxyPort), static_cast<QWidget*>(proxyUser),
          static_cast<QWidget*>(proxyPassword), static_cast<QWidget*>(proxyType)}) {
        control->setEnabled(usingProxy);
    }
    httpAddress->setEnabled(sendNotify->isChecked());
}

OptionsEMailPage::OptionsEMailPage(QWidget* parent)
    : QWidget(parent), fields(new QListWidget(this)),
      subjectTask(NewSubjectList(
          {QStringLiteral("%TaskName% Due:%TaskDueDate%"), QStringLiteral("%TaskDueDate% %TaskName%"),
           QStringLiteral("Task: %TaskName%,Due: %TaskDueDate%"), QStringLiteral("%TaskPriority% %TaskName%"),
           QStringLiteral("%TaskName%(%TaskPriority%)"), QStringLiteral("%TaskName%(%TaskStatus%)")},
          QStringLiteral("Subject for one task"), this)),
      subjectTaskList(
          NewSubjectList({QStringLiteral("Task info (%TaskCount%)")}, QStringLiteral("Subject for many tasks"), this)),
      attachCSV(NewCheckBox(QStringLiteral("&Attach CSV file"), this)) {
    fields->setAccessibleName(QStringLiteral("Fields of the notify message"));
    // Two columns: the items run top to bottom and wrap into the second column.
    fields->setFlow(QListView::TopToBottom);
    // A narrower or wider page lays the items out again, because the resize mode is Adjust. The
    // list starts empty; its items come from the code that uses the page.
    fields->setWrapping(true);
    fields->setResizeMode(QListView::Adjust);
    fields->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        NewBuddyLabel(QStringLiteral("&Fields of the task to be included in the notify message:"), fields, this));
    layout->addWidget(fields);
    auto* subjects = new QFormLayout;
    // Each caption stands above its box, leaving the long templates the full width of the page.
    subjects->setRowWrapPolicy(QFormLayout::WrapAllRows);
    AddFormRow(*subjects, QStringLiteral("&Subject  for one task:"), subjectTask);
    AddFormRow(*subjects, QStringLiteral("Subject for &many tasks:"), subjectTaskList);
    layout->addLayout(subjects);
    layout->addWidget(attachCSV);
    layout->addStretch();
}

} // namespace listora
