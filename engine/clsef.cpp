#include "engine/clsef.h"

clsEF::clsEF() = default;
