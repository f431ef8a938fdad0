#include "core/C.h"
#include "D.h"
