#pragma once

#include "core/task_types.h"

#include <string>
#include <string_view>

namespace listora {

// The text of a note: every line followed by CR LF (the form the database stores).
std::string NoteText(const TextLines& lines);

// Lines of a note text: a line ends at CR LF, at a lone CR or at a lone LF; a break at the very
// end starts no further line.
TextLines NoteLines(std::string_view text);

// NoteText(NoteLines(text)), without building the lines: a text already in that form is returned as it is.
std::string CanonicalNoteText(std::string text);

// True when both notes have the same text, without building either.
bool SameNoteText(const TextLines& a, const TextLines& b);

} // namespace listora
