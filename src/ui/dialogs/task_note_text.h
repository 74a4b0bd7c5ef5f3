#pragma once

#include <string>

class QTextEdit;

namespace listora {

// The task editor's note boxes and the task's two note texts (plain and RTF) meet only here.

// Shows the note: the plain text when the RTF is empty or not RTF, else a plain reading of the RTF.
void ShowNote(const std::string& noteRtf, const std::string& notePlain, QTextEdit& box);

// Takes the note back: plain := the box's text. The RTF stays the original one while the box's text was
// not edited; once it was, the RTF becomes empty, because the box keeps no formatting and an old RTF
// would claim a text the user has since changed.
void TakeNote(const QTextEdit& box, std::string& noteRtf, std::string& notePlain);

} // namespace listora
