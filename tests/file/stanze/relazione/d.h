#include "numeri/b.h"
#include "files/e.h"
#include "tests/x.h"
