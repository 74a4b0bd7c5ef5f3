#pragma once

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace listora {

// Small builders for the controls of the option pages: each control gets its accessible name, each
// caption its mnemonic and buddy.

// The caption as it reads on screen: "&&" shows one ampersand, a single "&" marks the mnemonic.
QString WithoutMnemonic(const QString& caption);

// A check box named after its caption.
QCheckBox* NewCheckBox(const QString& caption, QWidget* parent);
QLineEdit* NewLineEdit(const QString& accessibleName, QWidget* parent, bool masked = false);
QSpinBox* NewSpinBox(int minimum, int maximum, const QString& accessibleName, QWidget* parent);
QComboBox* NewComboBox(const QStringList& items, const QString& accessibleName, QWidget* parent);
// A caption label whose mnemonic moves the focus to the field.
QLabel* NewBuddyLabel(const QString& caption, QWidget* field, QWidget* parent);
// A form row: caption (with mnemonic) and field.
void AddFormRow(QFormLayout& form, const QString& caption, QWidget* field);

// The list's index, or fallback when the list shows no entry (a stored value outside the list).
int ChosenIndexOr(const QComboBox& list, int fallback);

} // namespace listora
