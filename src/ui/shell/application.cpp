#include "ui/shell/application.h"

#include "core/application_kind.h"
#include "ui/display_text.h"
#include "ui/main_window.h"

#include <QApplication>

namespace listora {

int RunApplication(int argc, char** argv, int applicationKind) {
    QApplication application(argc, argv);
    const QString productName = ToDisplayText(ProductNameOf(static_cast<TApplicationKind>(applicationKind)));
    QApplication::setApplicationName(productName);
    TFrmMain window(productName);
    window.show();
    return QApplication::exec();
}

} // namespace listora
