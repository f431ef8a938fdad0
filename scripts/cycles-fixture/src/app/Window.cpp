#include "app/Window.h"
#include "core/A.h"
