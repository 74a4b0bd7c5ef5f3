// Must not compile: the rich-text documents see Qt GUI, never the widgets.
#include <QWidget>
