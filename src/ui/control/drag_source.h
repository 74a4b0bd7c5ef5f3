#pragma once

#include <string>
#include <vector>

class QByteArray;
class QObject;
class QWidget;

namespace listora {

// Whether a drag's source is the widget or one of its children (a view's viewport starts the drag).
bool IsSameOrInside(const QObject* source, const QWidget* widget);

// The item ids a drag carries, one a line; blank lines are skipped.
std::vector<std::string> IdLines(const QByteArray& bytes);

} // namespace listora
