#pragma once

#include <string>

class QTextEdit;

namespace listora {

// The task editor's note boxes and the task's two note texts (plain and RTF) meet only here.

// Takes the note back: plain := the box's text. The RTF stays the original one while the box's text was
// not edited, so that what the box cannot show (pictures, fields) is kept; once it was, the RTF is
// written from the box.
void TakeNote(const QTextEdit& box, std::string& noteRtf, std::string& notePlain);

} // namespace listora
