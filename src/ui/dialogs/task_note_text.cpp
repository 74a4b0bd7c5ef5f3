/*
 * Moves a note between its stored RTF and plain texts and a text box, with the document's modified
 * flag telling whether it was edited.
 */
#include "ui/dialogs/task_note_text.h"

#include "ui/display_text.h"
#include "ui/rtf_plain_text.h"
#include "ui/views/note_rich_text.h"

#include <QTextDocument>
#include <QTextEdit>

namespace listora {

void ShowNote(const std::string& noteRtf, const std::string& notePlain, QTextEdit& box) {
    if (!noteRtf.empty() && IsRtfText(noteRtf)) {
        LoadRichText(noteRtf, *box.document());
    } else {
        box.setPlainText(ToDisplayText(notePlain));
    }
    // Filling the box must not count as an edit, or TakeNote would rewrite the RTF.
    box.document()->setModified(false);
}

void TakeNote(const QTextEdit& box, std::string& noteRtf, std::string& notePlain) {
    notePlain = FromDisplayText(box.toPlainText());
    if (box.document()->isModified()) {
        noteRtf = SaveRichText(*box.document());
    }
}

} // namespace listora
