#include "model/terreno.h"
#include "console/uscita.h"
