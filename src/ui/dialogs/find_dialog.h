#pragma once

#include "filter/task_search.h"

#include <QDialog>
#include <QStringList>

#include <filesystem>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;

namespace listora {

// "Find": the text with a drop-down of the last texts searched for (newest first, at most ten; a text
// already there keeps its place), the scope and "Search in note". "OK" is enabled only while there is a
// text. The dialog keeps its state and place in its own file ("TFrmFind.dsk"): sections "State" ("Text",
// "MRU", "Scope", "Note") and "Default" (place), written when it closes by either button.
class TFrmFind final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMaxRecentTexts = 10;

    // param's text is proposed; without one the last text is.
    TFrmFind(std::filesystem::path stateFile, const TFindTaskParam& param, QWidget* parent = nullptr);

    // The dialog's choices, the text as model text.
    TFindTaskParam Param() const;
    QStringList RecentTexts() const;

    void done(int result) override;

private:
    void RestoreState(const QString& proposedText);
    void SaveState() const;
    void RememberText();
    void UpdateOk();

    std::filesystem::path m_stateFile;
    QComboBox* m_text;
    QButtonGroup* m_scope;
    QCheckBox* m_inNote;
    QPushButton* m_ok;
};

// Asks for a search on param (its text is proposed). On "OK" param takes the dialog's choices and the
// result is true; on "Cancel" param stays as it is.
bool ShowFindDialog(const std::filesystem::path& stateFile, TFindTaskParam& param, QWidget* parent);

} // namespace listora
