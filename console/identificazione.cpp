#include "console/identificazione.h"

#include <cstdlib>
#include <ctime>
#include <utility>

identificazione identifica(std::string titolo, std::string file) {
  return {"spinta " SPINTA_VERSIONE,
          data_della_relazione(std::getenv("SOURCE_DATE_EPOCH"), std::time(nullptr)),
          std::move(titolo), std::move(file)};
}
