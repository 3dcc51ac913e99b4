# Libraries by role. Each folder of src/ makes a library of logic (queries,
# calculations, saves; no widget) and, when it has windows, a library of
# windows above it. Logic links no widget library and sees no widget header,
# so that it runs in a test or a benchmark without a window; windows link
# their folder's logic and the window libraries below them.

# dovrel_logic_library(<name> <sources...>): a library of logic. Its files are
# compiled with precompiled headers that hold no widget header, and it may
# link only other logic (checked by dovrel_check_layers).
function(dovrel_logic_library name)
  add_library(${name} STATIC ${ARGN})
  set_property(TARGET ${name} PROPERTY DOVREL_LOGIC ON)
  set_property(GLOBAL APPEND PROPERTY DOVREL_LOGIC_TARGETS ${name})
endfunction()

# What in a logic file reaches the message boxes, which belong to the
# windows: their headers, the session's dialogs, or the interface's name taken
# by reference, by pointer or for its members.
set(DOVREL_DIALEGS_CRIDA
    "#[ \t]*include[ \t]*[\"<]platform/(Qt)?Dialegs\\.h[\">]|(\\.|->)dialegs[^A-Za-z0-9_]|[^A-Za-z0-9_]Dialegs[ \t]*[*:]")
set(DOVREL_DIALEGS_REGEX "${DOVREL_DIALEGS_CRIDA}|[^A-Za-z0-9_]Dialegs[ \t]*&")

# The session carries the windows' dialogs to them, so its header names the
# type for a reference; it declares the type without its header, which makes
# the reference useless to logic. It is still refused the header, the calls
# and a pointer.
set(DOVREL_DIALEGS_PORTADOR ${CMAKE_SOURCE_DIR}/src/foundation/Sessio.h)

# The logic files of a target (its sources and the headers beside them,
# relative to its folder) that reach the message boxes.
function(dovrel_files_reaching_dialegs target out)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(found)
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    string(REGEX REPLACE "\\.cpp$" ".h" header "${src}")
    foreach(f IN ITEMS "${src}" "${header}")
      set(path "${dir}/${f}")
      if(NOT EXISTS "${path}")
        continue()
      endif()
      set(regex "${DOVREL_DIALEGS_REGEX}")
      if(path STREQUAL DOVREL_DIALEGS_PORTADOR)
        set(regex "${DOVREL_DIALEGS_CRIDA}")
      endif()
      file(READ "${path}" text)
      if(text MATCHES "${regex}")
        list(APPEND found "${src}")
        break()
      endif()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Refuses a logic library that links a widget library or a window library
# (among them dovrel_dialegs, the dialogs' interface), and a logic file that
# reaches the message boxes: logic asks through an Asks callback and hands
# back a Failure or Notices.
function(dovrel_check_layers)
  get_property(targets GLOBAL PROPERTY DOVREL_LOGIC_TARGETS)
  set(errors)
  foreach(t IN LISTS targets)
    get_target_property(libs ${t} LINK_LIBRARIES)
    foreach(lib IN LISTS libs)
      set(logic OFF)
      if(TARGET ${lib})
        get_target_property(logic ${lib} DOVREL_LOGIC)
      endif()
      if(lib MATCHES "^Qt6::Widgets$" OR (lib MATCHES "^dovrel_" AND NOT logic))
        message(FATAL_ERROR "${t} is a logic library and links ${lib}: windows go in a window library")
      endif()
    endforeach()

    dovrel_files_reaching_dialegs(${t} reaching)
    foreach(f IN LISTS reaching)
      list(APPEND errors "${t}: ${f} reaches Dialegs (logic asks through an Asks callback and hands back a Failure or Notices)")
    endforeach()
  endforeach()
  if(errors)
    list(JOIN errors "\n  " text)
    message(FATAL_ERROR "Logic that reaches the message boxes:\n  ${text}")
  endif()
endfunction()
