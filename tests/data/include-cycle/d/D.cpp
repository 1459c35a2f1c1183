#include "a/A.h"
#include "d/D.h"
