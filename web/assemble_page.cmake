# Writes the one-file page: the markup with the style, the engine's script and
# the page's script put in place of their markers.
cmake_minimum_required(VERSION 3.25)
foreach(part TEMPLATE STYLE SCRIPT ENGINE)
  file(READ ${${part}} ${part}_TEXT)
endforeach()
foreach(part STYLE SCRIPT ENGINE)
  # "</" would end the element early that the text goes into.
  string(FIND "${${part}_TEXT}" "</" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "${${part}} holds \"</\", which would end its element in the page")
  endif()
endforeach()
string(REPLACE "@VERSION@" "${VERSION}" text "${TEMPLATE_TEXT}")
string(REPLACE "/*@STYLE@*/" "${STYLE_TEXT}" text "${text}")
string(REPLACE "/*@ENGINE@*/" "${ENGINE_TEXT}" text "${text}")
string(REPLACE "/*@SCRIPT@*/" "${SCRIPT_TEXT}" text "${text}")
file(WRITE ${OUTPUT} "${text}")
