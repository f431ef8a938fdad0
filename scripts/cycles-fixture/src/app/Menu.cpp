#include "app/Menu.h"
#include "app/Window.h"
