# Where the documents' figures are worked out: the model's computations of
# a document's sections are called by relazione/'s entries alone, each
# document's in the one source of its entry, and never by console/, which
# calls the entries, nor by foglio/, which lays out the figures it is given.
#   cmake -DRADICE=<source tree> -P chiamate.cmake
cmake_minimum_required(VERSION 3.25)

set(calcoli calcola_statica calcola_parti acqua_negli_strati calcola_progetto
    calcola_valori_di_progetto strati_di_progetto calcola_sisma calcola_combinazione_sismica
    calcola_sisma_dei_dati calcola_coefficienti_sismici calcola_azione_del_sito
    calcola_forze scorrimento_per_via ribaltamento_per_via sezioni_di_fondazione sezioni_fusto
    carico_limite_muro pressioni_caratteristiche calcola_verifiche_sismiche_muro)
# The sources that may call them: the entries of the report, of the diagram and
# of the wall's cross-section,
# and the validation table, whose figures come from its published examples'
# own layers and never from a request.
set(ammessi relazione/relazione.cpp relazione/diagramma_svg.cpp relazione/sezione_muro_svg.cpp
    relazione/validazione.cpp)

if(NOT DEFINED RADICE)
  message(FATAL_ERROR "chiamate: RADICE, the source tree to check, is not given")
endif()
get_filename_component(RADICE "${RADICE}" ABSOLUTE)
list(JOIN calcoli "|" alternative)
set(vietate 0)
file(GLOB_RECURSE sorgenti RELATIVE "${RADICE}" "${RADICE}/console/*.cpp" "${RADICE}/console/*.h"
     "${RADICE}/relazione/*.cpp" "${RADICE}/relazione/*.h" "${RADICE}/foglio/*.cpp"
     "${RADICE}/foglio/*.h")
list(SORT sorgenti)
foreach(sorgente IN LISTS sorgenti)
  if(sorgente IN_LIST ammessi OR sorgente MATCHES "\\.h$")
    continue()
  endif()
  file(STRINGS "${RADICE}/${sorgente}" righe REGEX "(^|[^A-Za-z0-9_])(${alternative})\\(")
  foreach(riga IN LISTS righe)
    string(STRIP "${riga}" riga)
    message("${sorgente}: a document's computation outside its entry: ${riga}")
    math(EXPR vietate "${vietate} + 1")
  endforeach()
endforeach()
if(vietate GREATER 0)
  message(FATAL_ERROR "chiamate: ${vietate} calls of the model's computations outside the entries")
endif()
list(LENGTH sorgenti n)
message("chiamate: ${n} sources call the documents' computations only through their entries")
