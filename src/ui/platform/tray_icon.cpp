#include "ui/platform/tray_icon.h"

#include "app/layout_files.h"
#include "app/settings.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

#include <algorithm>
#include <exception>

namespace listora {

namespace {
constexpr int kBalloonMs = 10000;
} // namespace

TrayIcon::TrayIcon(const QString& productName, const QIcon& icon, std::string placementFile, const Commands& commands,
                   std::function<bool()> windowVisible, QObject* parent)
    : QObject(parent), m_productName(productName), m_placementFile(std::move(placementFile)),
      m_windowVisible(std::move(windowVisible)), m_icon(new QSystemTrayIcon(icon, this)), m_menu(new QMenu()) {
    m_icon->setToolTip(productName);
    m_menu->setObjectName(QStringLiteral("TrayMenu"));
    if (commands.about != nullptr) {
        m_menu->addAction(commands.about);
    }
    if (commands.help != nullptr) {
        m_menu->addAction(commands.help);
    }
    if (commands.webPage != nullptr) {
        QAction* support = m_menu->addAction(QStringLiteral("Internet &Support"));
        connect(support, &QAction::triggered, commands.webPage, &QAction::trigger);
    }
    m_menu->addSeparator();
    m_newTask = m_menu->addAction(QStringLiteral("&New Task\tCtrl+Alt+A"));
    m_minimize = m_menu->addAction(QStringLiteral("&Minimize to Tray\tCtrl+Alt+H"));
    m_restore = m_menu->addAction(QStringLiteral("&Restore from Tray\tCtrl+Alt+S"));
    if (commands.exit != nullptr) {
        m_menu->addAction(commands.exit);
    }
    connect(m_newTask, &QAction::triggered, this, &TrayIcon::newTaskRequested);
    connect(m_minimize, &QAction::triggered, this, &TrayIcon::minimizeRequested);
    connect(m_restore, &QAction::triggered, this, &TrayIcon::restoreRequested);
    connect(m_menu, &QMenu::aboutToShow, this, &TrayIcon::UpdateMenu);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick) {
            Q_EMIT restoreRequested();
        }
    });
    m_icon->setContextMenu(m_menu);
    UpdateMenu();
}

TrayIcon::~TrayIcon() {
    // A QMenu cannot have a plain QObject as parent and the tray icon does not own its context
    // menu, so it is deleted by hand.
    delete m_menu;
}

bool TrayIcon::IsUsable() const {
    return QSystemTrayIcon::isSystemTrayAvailable() && m_icon->isVisible();
}

void TrayIcon::Show() {
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_icon->show();
    }
}

void TrayIcon::UpdateMenu() {
    // Without a visibility test the window counts as hidden, which leaves only Restore enabled.
    const bool visible = m_windowVisible && m_windowVisible();
    m_minimize->setEnabled(visible);
    m_restore->setEnabled(!visible);
}

int TrayIcon::HintCount() const {
    TSettings file(m_placementFile);
    SettingsTable placement(MainWindowFile::kTable);
    placement.Read(file);
    return placement.Int(MainWindowFile::kTrayHintCount);
}

void TrayIcon::WentToTray() {
    const int count = std::max(0, HintCount() - 1);
    try {
        SettingsTable placement(MainWindowFile::kTable);
        placement.Set(MainWindowFile::kTrayHintCount, count);
        TSettings file(m_placementFile);
        placement.Write(file, nullptr, {}, {MainWindowFile::kTrayHintCount});
    } catch (const std::exception&) {
        // A placement file that cannot be written only means the hint may show once more.
    }
    if (count > 0 && IsUsable()) {
        m_icon->showMessage(m_productName, QStringLiteral("Double Click on this icon to Restore"),
                            QSystemTrayIcon::Information, kBalloonMs);
    }
}

} // namespace listora
