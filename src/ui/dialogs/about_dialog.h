#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

#include <functional>

class TTMApplicationPropManager;

namespace listora {

// "About <title>": the application's icon, its version and build, and the product's web address as
// a link that opens the browser. OK, and a click on the background, close it.
class TFrmAbout : public QDialog {
    Q_OBJECT

public:
    explicit TFrmAbout(const TTMApplicationPropManager& settings, QWidget* parent = nullptr);

    // What opens the web address; by default the desktop's browser.
    void SetUrlOpener(std::function<void(const QUrl&)> opener) { m_openUrl = std::move(opener); }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void(const QUrl&)> m_openUrl;
};

// "Version: " + version without its last component + "  (Build: " + last component + ") " + comments.
QString AboutVersionText(const QString& version, const QString& comments);

} // namespace listora
