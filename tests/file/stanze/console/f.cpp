#include "relazione/d.h"
#include "files/e.h"
#include "tests/x.h"
