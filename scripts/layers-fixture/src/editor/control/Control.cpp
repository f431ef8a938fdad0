#include <Qsci/qsciscintilla.h>
#include "editor/control/Widget.h"
