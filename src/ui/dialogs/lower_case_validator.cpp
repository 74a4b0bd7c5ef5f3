#include "ui/dialogs/lower_case_validator.h"

#include <algorithm>

namespace listora {

QValidator::State LowerCaseValidator::validate(QString& input, int& position) const {
    const QString lowered = input.toLower();
    if (!m_accepted.pattern().isEmpty() && !lowered.isEmpty() && !m_accepted.match(lowered).hasMatch()) {
        return Invalid;
    }
    input = lowered;
    // A few letters grow or shrink when lowered; the cursor must stay inside the text.
    position = std::min(position, static_cast<int>(input.size()));
    return Acceptable;
}

} // namespace listora
