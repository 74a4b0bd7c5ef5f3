#pragma once

#include <QDialog>
#include <QStringList>

#include <filesystem>

class QCheckBox;
class QLabel;
class QPushButton;

namespace listora {

class TTMApplicationPropManager;

class ModalStepAside;

// "The Tip of the Day": a modeless window above the others showing one line of the tips file at a
// time, from a random line on; "Next Tip" and "Previous" walk the lines round, and are enabled only
// when there is more than one. Closing stores "Show tips at startup" and saves the settings. The
// window deletes itself when closed: make it with new. While a modal window is open it steps aside
// (ModalStepAside), so that it never covers that window.
class TFrmTip : public QDialog {
    Q_OBJECT

public:
    TFrmTip(const std::filesystem::path& tipsFile, TTMApplicationPropManager& settings, QWidget* parent = nullptr);

    int TipCount() const { return static_cast<int>(m_tips.size()); }
    int TipIndex() const { return m_index; }
    // Shows the tip at the index (taken round the number of tips); for tests, which cannot wait for
    // chance.
    void ShowTip(int index);
    // Shows the window in front, or, while a modal window is open, once that window has closed.
    void Show();

    void done(int result) override;

private:
    void ShowNext();
    void ShowPrevious();

    TTMApplicationPropManager& m_settings;
    QStringList m_tips;
    int m_index = 0;
    QLabel* m_tip;
    QCheckBox* m_showAtStartup;
    QPushButton* m_previous;
    QPushButton* m_next;
    ModalStepAside* m_stepAside = nullptr;
};

// The lines of a tips file (8-bit text, one tip per line); none when the file is missing or empty.
QStringList ReadTips(const std::filesystem::path& tipsFile);

} // namespace listora
