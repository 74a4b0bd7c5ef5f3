#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace listora {

// What a file dialog asks. filter is written "Description(*.x)|*.x" (pairs joined by "|", several patterns
// of one pair by ";"); defaultSuffix may be given as "*.x", ".x" or "x". initialPath names the folder to
// start in, ending in "/", or a file name proposed in its folder.
struct FileDialogRequest {
    QString title;
    QString filter;
    QString defaultSuffix;
    QString initialPath;
};

// Where a dialog opens and the file name it proposes (none for a folder). The folder is the nearest one
// that exists, so that a folder missing on this machine is neither proposed as a file name nor lost.
struct FileDialogStart {
    QString folder;
    QString fileName;
};
FileDialogStart FileDialogStartOf(const QString& initialPath);

// The file dialogs the commands ask through, so that they can be answered from a script in tests.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> AskSaveFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> AskOpenFileName(const FileDialogRequest& request) = 0;
};

// "Text(*.x)|*.x|All(*.*)|*.*" as Qt writes it: "Text (*.x);;All (*.*)".
QString ToQtFileFilter(const QString& filter);
// "*.tqdb", ".tqdb" and "tqdb" all give "tqdb".
QString ToQtDefaultSuffix(const QString& suffix);

// Modal QFileDialogs over a parent window.
class QtFileDialogs final : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }

    std::optional<QString> AskSaveFileName(const FileDialogRequest& request) override;
    std::optional<QString> AskOpenFileName(const FileDialogRequest& request) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace listora
