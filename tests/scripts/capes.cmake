# Configures the project in capes/ twice: its logic alone is accepted, and
# logic that includes a window library's header is refused at configure time.
# -DFONT=<capes> -DCAPES=<Layers.cmake> -DBINARI=<folder> -DGENERADOR=<generator>
function(configura mal resultat sortida)
  file(REMOVE_RECURSE ${BINARI}/${mal})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${FONT} -B ${BINARI}/${mal} -G ${GENERADOR}
                          -DCAPES=${CAPES} -DMAL=${mal}
                  RESULT_VARIABLE r OUTPUT_VARIABLE o ERROR_VARIABLE e)
  set(${resultat} ${r} PARENT_SCOPE)
  set(${sortida} "${o}${e}" PARENT_SCOPE)
endfunction()

configura(OFF r text)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "logic below the windows was refused:\n${text}")
endif()
configura(ON r text)
if(r EQUAL 0)
  message(FATAL_ERROR "logic that includes a window header was accepted")
endif()
if(NOT text MATCHES "dovrel_dolenta: dolenta/Vista.cpp includes finestres/Finestra.h \\(dovrel_finestres\\)")
  message(FATAL_ERROR "logic that includes a window header was refused for another reason:\n${text}")
endif()
