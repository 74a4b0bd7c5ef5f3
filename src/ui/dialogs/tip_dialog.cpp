/*
 * Splits a text file into tips and shows one of them at a time in a self-deleting modeless window.
 * The constructor reads the tips, builds the widgets, picks a random tip and only then sets up the
 * ModalStepAside that Show consults. Both step buttons go through ShowTip, which keeps m_index and
 * the label text in step. The Close button leads through reject to done, where the checkbox is
 * stored, the settings are saved and the step-aside is released.
 */
#include "ui/dialogs/tip_dialog.h"

#include "app/application_prop_manager.h"
#include "core/regular_file.h"
#include "ui/dialogs/modal_step_aside.h"
#include "ui/platform/display_text.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace listora {

// Splits at each line feed and drops one carriage return before it. The lines "A", blank and "B",
// each with its line break, give three tips: a blank line counts as a tip, while the final line
// break adds none.
QStringList ReadTips(const std::filesystem::path& tipsFile) {
    // A tips file is a few kilobytes of text.
    constexpr std::size_t kLongestTipsFile = 1024 * 1024;
    QStringList tips;
    const std::optional<std::string> bytes = ReadRegularFile(tipsFile, kLongestTipsFile);
    if (!bytes) {
        return tips;
    }
    std::string_view rest = *bytes;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // The last line may have no line break. Without this test npos + 1 would wrap to 0, rest
        // would stay the same and the loop would not end.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        tips << ToDisplayText(line);
    }
    return tips;
}

TFrmTip::TFrmTip(const std::filesystem::path& tipsFile, TTMApplicationPropManager& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_tips(ReadTips(tipsFile)), m_tip(new QLabel(this)),
      m_showAtStartup(new QCheckBox(QStringLiteral("&Show tips at startup"), this)),
      m_previous(new QPushButton(QStringLiteral("&Previous"), this)),
      m_next(new QPushButton(QStringLiteral("&Next Tip"), this)) {
    setObjectName(QStringLiteral("FrmTip"));
    setWindowTitle(QStringLiteral("The Tip of the Day"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* heading = new QLabel(QStringLiteral("Did you know..."), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);

    m_tip->setAccessibleName(QStringLiteral("Tip"));
    // Plain text, so that a tip that looks like HTML is shown as it is written.
    m_tip->setTextFormat(Qt::PlainText);
    m_tip->setWordWrap(true);
    m_tip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_tip->setMinimumSize(m_tip->fontMetrics().averageCharWidth() * 50, m_tip->fontMetrics().height() * 5);
    m_tip->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* tipFrame = new QFrame(this);
    tipFrame->setFrameShape(QFrame::StyledPanel);
    auto* tipLayout = new QVBoxLayout(tipFrame);
    tipLayout->addWidget(heading);
    tipLayout->addWidget(m_tip, 1);

    m_showAtStartup->setAccessibleName(QStringLiteral("Show tips at startup"));
    m_showAtStartup->setChecked(m_settings.ShowTipsAtStartup());
    m_previous->setAccessibleName(QStringLiteral("Previous"));
    m_next->setAccessibleName(QStringLiteral("Next Tip"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setAccessibleName(QStringLiteral("Close"));
    close->setDefault(true);

    const bool severalTips = m_tips.size() > 1;
    m_previous->setEnabled(severalTips);
    m_next->setEnabled(severalTips);
    connect(m_previous, &QPushButton::clicked, this, [this] { ShowPrevious(); });
    connect(m_next, &QPushButton::clicked, this, [this] { ShowNext(); });
    connect(close, &QPushButton::clicked, this, &TFrmTip::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_showAtStartup);
    buttons->addStretch();
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tipFrame, 1);
    layout->addLayout(buttons);

    // An empty list has no range to draw from; ShowTip ignores the index in that case.
    ShowTip(m_tips.isEmpty() ? 0 : static_cast<int>(QRandomGenerator::global()->bounded(m_tips.size())));
    // Show and done use m_stepAside without a null test, so it has to be set before the
    // constructor returns.
    m_stepAside = new ModalStepAside(*this, [this] {
        show();
        raise();
    });
}

void TFrmTip::Show() {
    if (m_stepAside->HoldBackIfBlocked()) {
        return;
    }
    show();
    raise();
}

void TFrmTip::ShowTip(int index) {
    // This also keeps the modulo below from dividing by zero.
    if (m_tips.isEmpty()) {
        m_index = 0;
        m_tip->setText(QStringLiteral("   "));
        return;
    }
    const int count = TipCount();
    // In C++ the remainder keeps the sign of the dividend, hence the second step. With 5 tips,
    // index -1 gives -1, then 4, and stays 4; index 5 gives 0.
    m_index = ((index % count) + count) % count;
    m_tip->setText(QStringLiteral("   ") + m_tips[m_index]);
}

void TFrmTip::ShowNext() {
    ShowTip(m_index + 1);
}

void TFrmTip::ShowPrevious() {
    ShowTip(m_index - 1);
}

// QDialog::reject ends here, so the Close button, Esc and the title bar's close button all store
// the choice.
void TFrmTip::done(int result) {
    m_settings.SetShowTipsAtStartup(m_showAtStartup->isChecked());
    try {
        m_settings.SaveSettings();
    } catch (const std::exception&) {
        // The choice holds for this run and is saved again at shutdown.
    }
    // This comes before QDialog::done, which closes the window and so, through WA_DeleteOnClose,
    // leads to its deletion.
    m_stepAside->Release();
    QDialog::done(result);
}

} // namespace listora
