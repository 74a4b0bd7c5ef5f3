/*
 * Starts the Qt application under the product name that applicationKind (0 to 2) selects, shows
 * the main window and returns the event loop's exit code.
 */
#include "app/gui/application.h"

#include "ui/main_window.h"

#include <QApplication>

namespace listora {

int RunApplication(int argc, char** argv, int applicationKind) {
    QApplication application(argc, argv);
    static const char* const kProductNames[] = {"Listora", "Planora", "Teamora"};
    const QString productName = QString::fromLatin1(kProductNames[applicationKind]);
    QApplication::setApplicationName(productName);
    TFrmMain window(productName);
    window.show();
    return QApplication::exec();
}

} // namespace listora
