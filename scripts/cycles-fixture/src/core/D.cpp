#include "D.h"
#include "core/C.h"
