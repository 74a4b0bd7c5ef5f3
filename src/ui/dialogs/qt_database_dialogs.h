#pragma once

#include "ui/dialogs/database_dialogs.h"

#include <QPointer>
#include <QWidget>

namespace listora {

class Prompter;

// The database dialogs as modal windows over a parent; their messages go through the prompter.
class QtDatabaseDialogs final : public DatabaseDialogs {
public:
    explicit QtDatabaseDialogs(Prompter& prompter, QWidget* parent = nullptr)
        : m_prompter(prompter), m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }

    std::optional<std::string> AskNewDatabasePath(const std::string& proposed) override;
    bool AskDatabasePassword(const std::string& stored) override;

private:
    Prompter& m_prompter;
    QPointer<QWidget> m_parent;
};

} // namespace listora
