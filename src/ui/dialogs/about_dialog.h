#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <string>

namespace listora {

class TTMApplicationPropManager;

// "About <title>": the application's icon, its version and build, and the product's web address as
// a link that opens the browser (the user guide's start page while the product has no web page). OK,
// and a click on the background, close it.
class TFrmAbout : public QDialog {
    Q_OBJECT

public:
    TFrmAbout(const TTMApplicationPropManager& settings, const std::filesystem::path& userGuide,
              QWidget* parent = nullptr);

    // What opens the web address; by default the desktop's browser.
    void SetUrlOpener(std::function<void(const QUrl&)> opener) { m_openUrl = std::move(opener); }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void(const QUrl&)> m_openUrl;
};

// What Home page opens: the product's web page, or, while it has none (an empty address), the start page
// of the user guide, as Help does.
QUrl HomePageUrl(const std::string& homePage, const std::filesystem::path& userGuide);

// "Version: " + version without its last component + "  (Build: " + last component + ") " + comments.
QString AboutVersionText(const QString& version, const QString& comments);

} // namespace listora
