// Being replaced by state/vocabulary.h and state/index.h.
#pragma once

#include "state/index.h"
#include "state/vocabulary.h"
