#include "search/ISearchOps.h"

