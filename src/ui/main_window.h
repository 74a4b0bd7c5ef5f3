#pragma once

#include <QMainWindow>

namespace listora {

// The program's main window, titled with the edition's product name.
class TFrmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TFrmMain(const QString& productName, QWidget* parent = nullptr);
};

} // namespace listora
