#pragma once
#include "core/Lone.h"
