#include "editor/control/Hidden.h"
#include "editor/control/Facade.h"
