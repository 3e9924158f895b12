#include "files/sistema.h"
#include "numeri/b.h"
#include "model/a.h"
#include "relazione/d.h"
