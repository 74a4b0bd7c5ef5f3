/*
 * Builds the whole About window in the constructor and closes it on OK or on a left click that
 * reaches the dialog. The version line comes from AboutVersionText and the link's target from
 * HomePageUrl, two free functions that need no window. A click on the link goes through m_openUrl,
 * read at the moment of the click, so an opener given to SetUrlOpener after construction still
 * takes effect.
 */
#include "ui/dialogs/about_dialog.h"

#include "app/application_prop_manager.h"
#include "ui/platform/display_text.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace listora {

namespace {

QString Comments() {
    return QStringLiteral("Your to-do lists, reminders and notes in one place.");
}

constexpr int kIconSize = 48;

} // namespace

QUrl HomePageUrl(const std::string& homePage, const std::filesystem::path& userGuide) {
    if (homePage.empty()) {
        return QUrl::fromLocalFile(QString::fromStdString(userGuide.string()));
    }
    return QUrl(ToDisplayText(homePage));
}

QString AboutVersionText(const QString& version, const QString& comments) {
    const qsizetype lastDot = version.lastIndexOf(QLatin1Char('.'));
    const QString release = lastDot < 0 ? version : version.left(lastDot);
    const QString build = lastDot < 0 ? QString() : version.mid(lastDot + 1);
    return QStringLiteral("Version: ") + release + QStringLiteral("  (Build: ") + build + QStringLiteral(") ") +
           comments;
}

TFrmAbout::TFrmAbout(const TTMApplicationPropManager& settings, const std::filesystem::path& userGuide, QWidget* parent)
    : QDialog(parent), m_openUrl([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
    setObjectName(QStringLiteral("FrmAbout"));
    const QString title = QGuiApplication::applicationDisplayName();
    setWindowTitle(QStringLiteral("About ") + title);

    auto* icon = new QLabel(this);
    icon->setAccessibleName(QStringLiteral("Application icon"));
    QIcon applicationIcon = QApplication::windowIcon();
    if (applicationIcon.isNull()) {
        applicationIcon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    }
    icon->setPixmap(applicationIcon.pixmap(kIconSize, kIconSize));

    auto* name = new QLabel(title, this);
    name->setAccessibleName(QStringLiteral("Product name"));
    QFont nameFont = name->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.4);
    name->setFont(nameFont);

    auto* version = new QLabel(AboutVersionText(QCoreApplication::applicationVersion(), Comments()), this);
    version->setAccessibleName(QStringLiteral("Version"));
    version->setWordWrap(true);

    const QUrl address = HomePageUrl(settings.HomePage(), userGuide);
    // A local address would show a path on the user's disk, so the guide is named by its title
    // instead.
    const QString shown = address.isLocalFile() ? QStringLiteral("%1 User Guide").arg(title) : address.toString();
    auto* link = new QLabel(this);
    link->setAccessibleName(QStringLiteral("Web site"));
    link->setTextFormat(Qt::RichText);
    // Both parts are escaped because the label reads them as HTML. The two-argument arg fills both
    // markers in one pass, so a sequence such as %20 in the encoded address is not taken for a
    // marker.
    link->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                      .arg(address.toString(QUrl::FullyEncoded).toHtmlEscaped(), shown.toHtmlEscaped()));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setFocusPolicy(Qt::StrongFocus);
    connect(link, &QLabel::linkActivated, this, [this](const QString& url) { m_openUrl(QUrl(url)); });

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(version);
    text->addWidget(link);
    text->addStretch();

    auto* content = new QHBoxLayout;
    content->addWidget(icon, 0, Qt::AlignTop);
    content->addLayout(text, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setAccessibleName(QStringLiteral("OK"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFrmAbout::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(content);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The dialog is fixed to its layout's size, so this minimum keeps the wrapped version line
    // from becoming narrow.
    version->setMinimumWidth(version->fontMetrics().averageCharWidth() * 64);
    // The link accepts focus too and was created earlier; focusing OK makes Enter close the
    // window.
    ok->setFocus();
}

void TFrmAbout::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

} // namespace listora
