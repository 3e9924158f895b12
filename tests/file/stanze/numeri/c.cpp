  #  include "model/terreno.h"
