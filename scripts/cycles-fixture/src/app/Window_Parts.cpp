#include "app/Window.h"
#include "app/Menu.h"
