#pragma once

#include "core/task_types.h"

#include <cstdint>
#include <memory>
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

// True when the text is in the form NoteText gives (CanonicalNoteText returns it as it is).
bool IsCanonicalNoteText(std::string_view text);

// A note as a task holds it: the text as it was stored or given, and what is made of it when first asked
// for. Text read from a database stays as it was stored, either as a view of bytes that outlive the note
// (a task list keeps them) or as a copy, and is neither checked nor rebuilt until asked for; unchanged, it
// is what a save writes again.
class TaskNote {
public:
    TaskNote() = default;
    ~TaskNote();
    TaskNote(const TaskNote&) = delete;
    TaskNote& operator=(const TaskNote&) = delete;

    // What a save writes: the bytes as stored, or the text last given.
    std::string_view Stored() const { return {m_data, m_size}; }
    bool Empty() const { return m_size == 0; }
    // NoteText(NoteLines(Stored())): Stored() itself when it is in that form, which is checked once.
    std::string_view Text() const;
    // NoteLines(Stored()), or the lines last given when the text would not give them back.
    const TextLines& Lines() const;

    // Stored bytes that outlive the note; nothing is copied.
    void SetStoredView(std::string_view bytes);
    // Stored bytes, copied.
    void SetStored(std::string_view bytes);
    // A text in the canonical form (the caller has made it so).
    void SetText(std::string text);
    // The text of lines (NoteText(lines)); the lines are kept when they hold breaks of their own, since the
    // text would not give them back.
    void SetLines(std::string text, const TextLines& lines);
    // The same stored text as other, copied.
    void CopyFrom(const TaskNote& other) { SetStored(other.Stored()); }

private:
    enum class Form : std::uint8_t { Unknown, Canonical, Derived };

    // What a note that is not a plain view holds: a text of its own, and what is made on demand (the
    // canonical text of a stored text not in that form, the lines).
    struct Own {
        std::string text;
        std::string canonical;
        std::unique_ptr<TextLines> lines;
    };

    Own& OwnParts() const;
    // Holds text as the stored one, in the given form.
    void Adopt(std::string text, Form form);

    // The stored bytes: bytes that outlive the note, or the text of Own.
    const char* m_data = nullptr;
    std::uint32_t m_size = 0;
    mutable Form m_form = Form::Canonical;
    mutable std::unique_ptr<Own> m_own;
};

} // namespace listora
