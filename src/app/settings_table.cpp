/*
 * Keeps one typed value per directive row and moves the rows between memory and a settings file.
 * The constructor checks the table and fills m_values, which fixes the type each row holds; Set
 * preserves that type, and the std::get calls in reading and writing depend on it. Read and Write
 * run their loops inside one update batch, while ReadRow and WriteRow pick the conversion by the
 * row's form.
 */
#include "app/settings_table.h"

#include "app/secret_box.h"
#include "app/settings.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

namespace listora {

namespace {

// The settings file holds one line per key; a single-line option that somehow holds a line break
// loses the break rather than failing the whole save.
std::string SingleLine(std::string text) {
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

// Profile files match names without regard to ASCII case.
std::string Folded(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return name;
}

} // namespace

// The alternative held by the result serves as the type tag of a form: the constructor compares
// its index with those of the declared values.
SettingValue SettingsTable::TypedEmpty(SettingForm form) {
    switch (form) {
    case SettingForm::Boolean:
        return false;
    case SettingForm::Integer:
        return 0;
    case SettingForm::Text:
    case SettingForm::Line:
    case SettingForm::Secret:
    case SettingForm::Derived:
        break;
    }
    return std::string();
}

// The view refers to the directive's text or to m_section, so it must not outlive either.
std::string_view SettingsTable::SectionOf(const SettingDirective& directive) const {
    return directive.section.empty() ? std::string_view(m_section) : directive.section;
}

std::string SettingsTable::NameOf(const SettingDirective& directive) const {
    return std::string(SectionOf(directive)) + "/" + std::string(directive.key);
}

SettingsTable::SettingsTable(std::span<const SettingDirective> directives, std::string section)
    : m_directives(directives), m_section(std::move(section)) {
    std::set<std::string> names;
    m_values.reserve(directives.size());
    for (std::size_t row = 0; row < directives.size(); ++row) {
        const SettingDirective& directive = directives[row];
        // Values are looked up by row number alone, so a shifted row would silently give its
        // neighbour's value.
        if (directive.row != row)
            throw std::logic_error("Settings table row " + std::to_string(row) + " declares row " +
                                   std::to_string(directive.row));
        if (SectionOf(directive).empty())
            throw std::logic_error("Settings key " + std::string(directive.key) + " has no section");
        if (!names.insert(Folded(NameOf(directive))).second)
            throw std::logic_error("Settings key " + NameOf(directive) + " is declared twice");
        const std::size_t type = TypedEmpty(directive.form).index();
        // A mismatch is caught here because std::get would otherwise throw later, in the middle of
        // a read or write.
        if (directive.defaultValue.index() != type ||
            (directive.initialValue && directive.initialValue->index() != type))
            throw std::logic_error("Settings key " + NameOf(directive) + " has a value of another type than its form");
        // The initial value, where declared, holds until the first Read; the default is what Read
        // then uses for an absent key.
        m_values.push_back(directive.initialValue.value_or(directive.defaultValue));
    }
}

// The row is bounds-checked through at(), unlike in the plain accessors. An equal value returns
// false and leaves the held one untouched.
bool SettingsTable::Set(std::size_t row, SettingValue value) {
    SettingValue& held = m_values.at(row);
    if (value.index() != held.index())
        throw std::logic_error("Settings key " + NameOf(m_directives[row]) + " set to a value of another type");
    if (held == value)
        return false;
    held = std::move(value);
    return true;
}

namespace {

// Called only when a Secret row is handled, so a table without such rows works with a null
// pointer.
SecretBox& Box(SecretBox* secrets, const std::string& name) {
    if (secrets == nullptr)
        throw std::logic_error("Settings key " + name + " is a secret but no secret box was given");
    return *secrets;
}

} // namespace

// The batch makes all rows come from one copy of the file, even if the file changes meanwhile.
// After an exception, rows already read keep their new values.
void SettingsTable::Read(TSettings& file, SecretBox* secrets, Absent absent) {
    file.BeginUpdate();
    try {
        for (std::size_t row = 0; row < m_directives.size(); ++row) {
            // A copy, because ReadRow assigns to the same element it may be given as the fallback.
            const SettingValue held = m_values[row];
            ReadRow(file, secrets, row, absent == Absent::KeepValue ? held : m_directives[row].defaultValue);
        }
    } catch (...) {
        // If the caller has a batch open, this also discards the changes made in it.
        file.AbandonUpdate();
        throw;
    }
    file.EndUpdate();
}

// The type taken from absent selects the ReadValue overload, so it must match the form.
void SettingsTable::ReadRow(const TSettings& file, SecretBox* secrets, std::size_t row, const SettingValue& absent) {
    const SettingDirective& d = m_directives[row];
    switch (d.form) {
    case SettingForm::Boolean:
        m_values[row] = file.ReadValue(SectionOf(d), d.key, std::get<bool>(absent));
        break;
    case SettingForm::Integer:
        m_values[row] = file.ReadValue(SectionOf(d), d.key, std::get<int>(absent));
        break;
    case SettingForm::Secret:
        // The fallback for an absent key goes through Unprotect too; text without the protected
        // prefix comes back unchanged.
        m_values[row] =
            Box(secrets, NameOf(d)).Unprotect(file.ReadValue(SectionOf(d), d.key, std::get<std::string>(absent)));
        break;
    case SettingForm::Text:
    case SettingForm::Line:
    case SettingForm::Derived:
        m_values[row] = file.ReadValue(SectionOf(d), d.key, std::get<std::string>(absent));
        break;
    }
}

void SettingsTable::Write(TSettings& file, SecretBox* secrets, const DerivedText& derivedText,
                          const std::vector<std::size_t>& rows) const {
    file.BeginUpdate();
    try {
        // An empty list means every row, so a caller with nothing to write must skip the call
        // rather than pass an empty list.
        if (rows.empty()) {
            for (std::size_t row = 0; row < m_directives.size(); ++row)
                WriteRow(file, secrets, derivedText, row);
        } else {
            for (const std::size_t row : rows)
                WriteRow(file, secrets, derivedText, row);
        }
    } catch (...) {
        // Nothing reaches the file: a secret that cannot be protected stops the whole write.
        file.AbandonUpdate();
        throw;
    }
    // Outside the try block, since EndUpdate closes its level even when the write itself throws.
    file.EndUpdate();
}

void SettingsTable::WriteRow(TSettings& file, SecretBox* secrets, const DerivedText& derivedText,
                             std::size_t row) const {
    // Row numbers may come from the caller's list, and the accessors below index without a check.
    if (row >= m_directives.size())
        throw std::out_of_range("No settings table row " + std::to_string(row));
    const SettingDirective& d = m_directives[row];
    switch (d.form) {
    case SettingForm::Boolean:
        file.WriteValue(SectionOf(d), d.key, Bool(row));
        break;
    case SettingForm::Integer:
        file.WriteValue(SectionOf(d), d.key, Int(row));
        break;
    // A line break in a Text row makes WriteValue throw, which abandons the whole write; a Line
    // row loses the break instead.
    case SettingForm::Text:
        file.WriteValue(SectionOf(d), d.key, Text(row));
        break;
    case SettingForm::Line:
        file.WriteValue(SectionOf(d), d.key, SingleLine(Text(row)));
        break;
    case SettingForm::Secret:
        file.WriteValue(SectionOf(d), d.key, Box(secrets, NameOf(d)).Protect(Text(row)));
        break;
    case SettingForm::Derived:
        // An empty function tests as false, and the row's stored text is then written back.
        file.WriteValue(SectionOf(d), d.key, derivedText ? derivedText(row) : Text(row));
        break;
    }
}

} // namespace listora
