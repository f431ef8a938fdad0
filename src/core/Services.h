#pragma once
// The program-wide settings and messages. Code that needs them asks here, not the main
// window, so that a test can hand it a fake. The settings grid registers itself at start-up;
// until then (and in tests that register nothing) settings read as missing.
#include "core/messages/Messages.h"
#include "core/settings/Settings.h"
