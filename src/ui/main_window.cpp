/*
 * Sets up the main window: its title from the given product name, an empty centred label and a
 * starting size.
 */
#include "ui/main_window.h"

#include <QLabel>

namespace listora {

TFrmMain::TFrmMain(const QString& productName, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(productName);
    auto* placeholder = new QLabel(this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
    resize(900, 600);
}

} // namespace listora
