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

std::string NameOf(const SettingDirective& directive) {
    return std::string(directive.section) + "/" + std::string(directive.key);
}

std::string FoldedName(const SettingDirective& directive) {
    // Profile files match names without regard to ASCII case.
    std::string name = NameOf(directive);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return name;
}

} // namespace

SettingValue SettingsTable::TypedEmpty(SettingForm form) {
    switch (form) {
    case SettingForm::Boolean:
        return false;
    case SettingForm::Integer:
        return 0;
    case SettingForm::Line:
    case SettingForm::Secret:
    case SettingForm::Derived:
        break;
    }
    return std::string();
}

SettingsTable::SettingsTable(std::span<const SettingDirective> directives) : m_directives(directives) {
    std::set<std::string> names;
    m_values.reserve(directives.size());
    for (std::size_t row = 0; row < directives.size(); ++row) {
        const SettingDirective& directive = directives[row];
        if (directive.row != row)
            throw std::logic_error("Settings table row " + std::to_string(row) + " declares row " +
                                   std::to_string(directive.row));
        if (!names.insert(FoldedName(directive)).second)
            throw std::logic_error("Settings key " + NameOf(directive) + " is declared twice");
        const std::size_t type = TypedEmpty(directive.form).index();
        if (directive.defaultValue.index() != type ||
            (directive.initialValue && directive.initialValue->index() != type))
            throw std::logic_error("Settings key " + NameOf(directive) + " has a value of another type than its form");
        m_values.push_back(directive.initialValue.value_or(directive.defaultValue));
    }
}

bool SettingsTable::Set(std::size_t row, SettingValue value) {
    SettingValue& held = m_values.at(row);
    if (value.index() != held.index())
        throw std::logic_error("Settings key " + NameOf(m_directives[row]) + " set to a value of another type");
    if (held == value)
        return false;
    held = std::move(value);
    return true;
}

void SettingsTable::Read(const TSettings& file, SecretBox& secrets) {
    for (std::size_t row = 0; row < m_directives.size(); ++row) {
        const SettingDirective& d = m_directives[row];
        switch (d.form) {
        case SettingForm::Boolean:
            m_values[row] = file.ReadValue(d.section, d.key, std::get<bool>(d.defaultValue));
            break;
        case SettingForm::Integer:
            m_values[row] = file.ReadValue(d.section, d.key, std::get<int>(d.defaultValue));
            break;
        case SettingForm::Secret:
            m_values[row] = secrets.Unprotect(file.ReadValue(d.section, d.key, std::get<std::string>(d.defaultValue)));
            break;
        case SettingForm::Line:
        case SettingForm::Derived:
            m_values[row] = file.ReadValue(d.section, d.key, std::get<std::string>(d.defaultValue));
            break;
        }
    }
}

void SettingsTable::Write(TSettings& file, SecretBox& secrets,
                          const std::function<std::string(std::size_t row)>& derivedText) const {
    for (std::size_t row = 0; row < m_directives.size(); ++row) {
        const SettingDirective& d = m_directives[row];
        switch (d.form) {
        case SettingForm::Boolean:
            file.WriteValue(d.section, d.key, Bool(row));
            break;
        case SettingForm::Integer:
            file.WriteValue(d.section, d.key, Int(row));
            break;
        case SettingForm::Line:
            file.WriteValue(d.section, d.key, SingleLine(Text(row)));
            break;
        case SettingForm::Secret:
            file.WriteValue(d.section, d.key, secrets.Protect(Text(row)));
            break;
        case SettingForm::Derived:
            file.WriteValue(d.section, d.key, derivedText ? derivedText(row) : Text(row));
            break;
        }
    }
}

} // namespace listora
