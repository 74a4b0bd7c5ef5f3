#pragma once

#include <QRegularExpression>
#include <QValidator>

namespace listora {

// Turns letters to lower case as they are typed or pasted, as the password fields do. With a pattern, a
// text the pattern does not match whole (after lowering) is refused, so the key that would make it is
// rejected; an empty text is always allowed.
class LowerCaseValidator final : public QValidator {
public:
    using QValidator::QValidator;
    LowerCaseValidator(QRegularExpression accepted, QObject* parent)
        : QValidator(parent), m_accepted(std::move(accepted)) {}

    State validate(QString& input, int& position) const override;

private:
    QRegularExpression m_accepted;
};

} // namespace listora
