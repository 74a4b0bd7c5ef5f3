/*
 * Copies the note box into the caller's strings: plain text on every call, RTF only when the
 * document's modified flag is set.
 */
#include "ui/dialogs/task_note_text.h"

#include "ui/platform/display_text.h"
#include "ui/views/note_rich_text.h"

#include <QTextDocument>
#include <QTextEdit>

namespace listora {

void TakeNote(const QTextEdit& box, std::string& noteRtf, std::string& notePlain) {
    notePlain = FromDisplayText(box.toPlainText());
    if (box.document()->isModified()) {
        noteRtf = SaveRichText(*box.document());
    }
}

} // namespace listora
