# The rooms' arrows: fails when an #include "room/..." in a source of one
# room reaches a room that it may not use.
#   cmake -DRADICE=<source tree> -P stanze.cmake
#
# One line per room: the room, a colon, the rooms besides itself that its
# sources may include from ("*" for any). A room that is not listed here is
# not checked; a folder that is not a room (tests/, say) is reached by none
# but console/.
cmake_minimum_required(VERSION 3.25)

set(frecce
  "model:"
  "numeri:"
  "files: model numeri"
  "relazione: model numeri"
  "foglio: files model numeri relazione"
  "console: *"
)

if(NOT DEFINED RADICE)
  message(FATAL_ERROR "stanze: RADICE, the source tree to check, is not given")
endif()

set(vietate 0)
set(sorgenti_visti 0)
foreach(freccia IN LISTS frecce)
  string(REGEX MATCH "^([^:]+):(.*)$" _ "${freccia}")
  set(stanza "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" ammesse)
  separate_arguments(ammesse)
  file(GLOB_RECURSE sorgenti RELATIVE "${RADICE}"
       "${RADICE}/${stanza}/*.cpp" "${RADICE}/${stanza}/*.h")
  list(SORT sorgenti)
  foreach(sorgente IN LISTS sorgenti)
    math(EXPR sorgenti_visti "${sorgenti_visti} + 1")
    file(STRINGS "${RADICE}/${sorgente}" inclusioni
         REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(inclusione IN LISTS inclusioni)
      string(REGEX MATCH "\"([^\"/]+)/" _ "${inclusione}")
      set(bersaglio "${CMAKE_MATCH_1}")
      if(bersaglio STREQUAL stanza OR "*" IN_LIST ammesse OR bersaglio IN_LIST ammesse)
        continue()
      endif()
      string(STRIP "${inclusione}" inclusione)
      message("${sorgente}: ${stanza}/ -> ${bersaglio}/ is not allowed (${inclusione})")
      math(EXPR vietate "${vietate} + 1")
    endforeach()
  endforeach()
endforeach()

if(sorgenti_visti EQUAL 0)
  message(FATAL_ERROR "stanze: no sources under ${RADICE}")
endif()
if(vietate GREATER 0)
  message(FATAL_ERROR "stanze: ${vietate} includes cross the rooms' arrows")
endif()
message("stanze: ${sorgenti_visti} sources keep to the rooms' arrows")
