#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QAction;
class QIcon;
class QMenu;
class QSystemTrayIcon;

namespace listora {

// The notification-area icon: its menu (About, Help, "Internet Support", "New Task", "Minimize to Tray",
// "Restore from Tray", "Exit"), restore on double click, and the hint balloon shown the first few times
// the window goes to the tray (counted down in the placement file, section "Tray", key "HintCount").
class TrayIcon final : public QObject {
    Q_OBJECT

public:
    struct Commands {
        QAction* about = nullptr;
        QAction* help = nullptr;
        QAction* webPage = nullptr;
        QAction* exit = nullptr;
    };

    TrayIcon(const QString& productName, const QIcon& icon, std::string placementFile, const Commands& commands,
             std::function<bool()> windowVisible, QObject* parent = nullptr);
    ~TrayIcon() override;

    // True when the desktop shows notification-area icons and ours is shown: only then may the window
    // hide itself; otherwise it minimises, so that it is never lost.
    bool IsUsable() const;
    void Show();
    // The window went to the tray: count the hint down and show it while the count stays above 0.
    void WentToTray();
    int HintCount() const;

    QMenu* Menu() const { return m_menu; }
    QAction* NewTaskAction() const { return m_newTask; }
    QAction* MinimizeAction() const { return m_minimize; }
    QAction* RestoreAction() const { return m_restore; }

Q_SIGNALS:
    void restoreRequested();
    void minimizeRequested();
    void newTaskRequested();

private:
    void UpdateMenu();

    QString m_productName;
    std::string m_placementFile;
    std::function<bool()> m_windowVisible;
    QSystemTrayIcon* m_icon;
    QMenu* m_menu;
    QAction* m_newTask;
    QAction* m_minimize;
    QAction* m_restore;
};

} // namespace listora
