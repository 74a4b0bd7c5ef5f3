#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace listora {

class Prompter;

// "Create a new database": a folder and a database name made of letters, digits, "_" and "-".
class TFrmNewDatabase final : public QDialog {
    Q_OBJECT

public:
    // proposed: its folder and its file name (without extension) fill the two fields.
    TFrmNewDatabase(const QString& proposed, Prompter& prompter, QWidget* parent = nullptr);

    // folder + "/" + name + ".tqdb".
    QString DatabasePath() const;

    QLineEdit* FolderEdit() const { return m_folder; }
    QLineEdit* NameEdit() const { return m_name; }
    QPushButton* OkButton() const { return m_ok; }

    // The folder of path, without a closing "/" (except the root); empty when it names none.
    static QString FolderOf(const QString& path);
    // The name part of path without its extension.
    static QString NameOf(const QString& path);

public slots:
    void accept() override;

private:
    void UpdateOk();

    Prompter& m_prompter;
    QLineEdit* m_folder = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace listora
