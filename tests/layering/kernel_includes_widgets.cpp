// Must not compile: nothing below the user interface can see Qt.
#include <QWidget>
