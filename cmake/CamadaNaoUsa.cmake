# cmake -DPASTA=<src/area> -DPROIBIDA=<area> -P CamadaNaoUsa.cmake: fails when a source or header of PASTA includes
# a header of src/PROIBIDA, or its CMakeLists.txt links the library varnek_PROIBIDA (layers run one way).
file(GLOB_RECURSE arquivos ${PASTA}/*.h ${PASTA}/*.cpp ${PASTA}/CMakeLists.txt)
set(usos)
foreach(arquivo ${arquivos})
  file(STRINGS ${arquivo} linhas REGEX "#[ \t]*include[ \t]*[\"<]${PROIBIDA}/|varnek_${PROIBIDA}([ \t)]|_|$)")
  foreach(linha ${linhas})
    list(APPEND usos "${arquivo}: ${linha}")
  endforeach()
endforeach()
if(usos)
  list(JOIN usos "\n" texto)
  message(FATAL_ERROR "${PASTA} usa src/${PROIBIDA}:\n${texto}")
endif()
