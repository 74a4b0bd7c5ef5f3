#pragma once

#include <QString>

namespace listora {

// The look-and-feel kinds of the Appearance options, in their list order.
enum LookAndFeelKind { lfFlat = 0, lfStandard = 1, lfUltraFlat = 2, lfOffice2003 = 3 };

// Gives the running application the look of the kind ("Flat", "Standard", "Ultra Flat",
// "Office2003"; other numbers as "Ultra Flat"), or, with nativeStyle, the style and palette the
// desktop gave it when it started (remembered on the first call). Needs a QApplication.
void ApplyLookAndFeel(int lookAndFeel, bool nativeStyle);

// The name of the style the desktop gave the application at start (known after the first call of
// ApplyLookAndFeel; before it, the current style's).
QString NativeStyleName();

} // namespace listora
