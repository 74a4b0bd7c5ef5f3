#pragma once

#include <QValidator>

namespace listora {

// Turns letters to lower case as they are typed or pasted, as the password fields do.
class LowerCaseValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

} // namespace listora
