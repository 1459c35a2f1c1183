#include "a/A.h"
#include "C2.h"
