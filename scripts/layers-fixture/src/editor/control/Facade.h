#include "editor/control/Widget.h"
