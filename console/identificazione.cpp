#include "console/identificazione.h"

#include <cstdlib>
#include <ctime>
#include <utility>

identificazione identifica(std::string titolo, std::string file) {
  const char* source_date_epoch = std::getenv("SOURCE_DATE_EPOCH");
  const std::time_t adesso = std::time(nullptr);
  return {"spinta " SPINTA_VERSIONE, data_della_relazione(source_date_epoch, adesso),
          std::move(titolo), std::move(file), istante_della_relazione(source_date_epoch, adesso)};
}
