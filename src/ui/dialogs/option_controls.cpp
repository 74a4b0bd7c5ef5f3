/*
 * Builds labelled controls for the option pages, so that what the eye reads and what a screen
 * reader says come from the same caption. WithoutMnemonic supplies the spoken form, and AddFormRow
 * builds on NewBuddyLabel to tie a caption to its field. Parents passed in own the new controls.
 */
#include "ui/dialogs/option_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace listora {

// "Save && &close" reads "Save & close". The second ampersand of a pair is skipped with ++i, or it
// would be taken for a mnemonic mark; a lone one at the end is dropped.
QString WithoutMnemonic(const QString& caption) {
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
                text.append(QLatin1Char('&'));
                ++i;
            }
            continue;
        }
        text.append(caption[i]);
    }
    return text;
}

QCheckBox* NewCheckBox(const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setAccessibleName(WithoutMnemonic(caption));
    return box;
}

QLineEdit* NewLineEdit(const QString& accessibleName, QWidget* parent, bool masked) {
    auto* edit = new QLineEdit(parent);
    edit->setAccessibleName(accessibleName);
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 28);
    if (masked) {
        edit->setEchoMode(QLineEdit::Password);
    }
    return edit;
}

QSpinBox* NewSpinBox(int minimum, int maximum, const QString& accessibleName, QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    // A value set later is clamped to this range, so a stored value outside it shows as the
    // nearest bound.
    spin->setRange(minimum, maximum);
    spin->setAccessibleName(accessibleName);
    return spin;
}

QComboBox* NewComboBox(const QStringList& items, const QString& accessibleName, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->addItems(items);
    list->setAccessibleName(accessibleName);
    return list;
}

QLabel* NewBuddyLabel(const QString& caption, QWidget* field, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(field);
    // A screen reader reads the box by the caption the user sees beside it.
    QString name = WithoutMnemonic(caption).trimmed();
    if (name.endsWith(QLatin1Char(':'))) {
        name.chop(1);
    }
    // This replaces a name the field was given before: "&Host:" makes it "Host".
    field->setAccessibleName(name.trimmed());
    return label;
}

void AddFormRow(QFormLayout& form, const QString& caption, QWidget* field) {
    // The label takes the field's parent, so the field should have its parent before this call.
    form.addRow(NewBuddyLabel(caption, field, field->parentWidget()), field);
}

int ChosenIndexOr(const QComboBox& list, int fallback) {
    // An index of -1 means no entry is shown; with fallback 2 the result is then 2, so a value the
    // list does not know can be kept.
    return list.currentIndex() < 0 ? fallback : list.currentIndex();
}

} // namespace listora
