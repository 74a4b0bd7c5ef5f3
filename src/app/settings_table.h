#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class TSettings;

namespace listora {

class SecretBox;

using SettingValue = std::variant<bool, int, std::string>;

// How a value is kept in the file. The form decides the value's type: Boolean holds a bool,
// Integer an int, every other form text.
enum class SettingForm {
    Boolean, // "Y" or "N"; anything else reads as false
    Integer, // decimal; text that does not parse reads as 0
    Text,    // text as it is: one with a line break cannot be written
    Line,    // text on one line: a line break is dropped when written
    Secret,  // text protected with the secret box; a plain value from an older file is accepted
    Derived, // text the owner makes from a value it keeps itself (a list, a path it checks)
};

// One key of a settings file, declared once: where it lives (an empty section: the one the table
// is given, for files that keep one section per thing), its form, the value used when the file
// lacks it, the value held before the file is read (where that differs) and the owner's
// change event (0: none).
struct SettingDirective {
    std::size_t row;
    std::string_view section;
    std::string_view key;
    SettingForm form;
    SettingValue defaultValue;
    std::optional<SettingValue> initialValue = std::nullopt;
    int event = 0;
};

// The values of one settings file, described by a table of directives and read and written by one
// loop in table order (which is also the order in which a fresh file lists its keys). Row i of the
// table must declare row i, so an enumeration of the rows names them.
class SettingsTable {
public:
    // Throws std::logic_error for a table out of order, a key declared twice, a default of another
    // type than its form or a row without a section when none is given. The directives must
    // outlive the table. `section` is the section of the rows that name none.
    explicit SettingsTable(std::span<const SettingDirective> directives, std::string section = {});

    std::span<const SettingDirective> Directives() const { return m_directives; }
    const SettingDirective& Directive(std::size_t row) const { return m_directives[row]; }

    bool Bool(std::size_t row) const { return std::get<bool>(m_values[row]); }
    int Int(std::size_t row) const { return std::get<int>(m_values[row]); }
    const std::string& Text(std::size_t row) const { return std::get<std::string>(m_values[row]); }
    const SettingValue& Value(std::size_t row) const { return m_values[row]; }

    // Returns whether the value changed. Throws std::logic_error for a value of another type.
    bool Set(std::size_t row, SettingValue value);

    // What a key the file lacks reads as: its declared default, or the value the table holds (for
    // values whose default is only known when they are read, such as a window's current size).
    enum class Absent { GiveDefault, KeepValue };

    // Every row from the file, in one reading of it. A Derived row holds the stored text for its
    // owner to take. A table with Secret rows needs the secret box.
    void Read(TSettings& file, SecretBox* secrets = nullptr, Absent absent = Absent::GiveDefault);

    using DerivedText = std::function<std::string(std::size_t row)>;
    // Every row, or only `rows` when given, into the file in one atomic replacement (or into the
    // caller's update batch). derivedText gives the text of each Derived row; without it the row's
    // own text is written. Throws when a secret cannot be protected or the file cannot be written;
    // the file is then left as it was.
    void Write(TSettings& file, SecretBox* secrets = nullptr, const DerivedText& derivedText = {},
               const std::vector<std::size_t>& rows = {}) const;

    static SettingValue TypedEmpty(SettingForm form);

private:
    std::string_view SectionOf(const SettingDirective& directive) const;
    std::string NameOf(const SettingDirective& directive) const;
    void ReadRow(const TSettings& file, SecretBox* secrets, std::size_t row, const SettingValue& absent);
    void WriteRow(TSettings& file, SecretBox* secrets, const DerivedText& derivedText, std::size_t row) const;

    std::span<const SettingDirective> m_directives;
    std::string m_section;
    std::vector<SettingValue> m_values;
};

} // namespace listora
