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
# windows: a header of theirs (the interface, or the steps of a window library
# that tell the user themselves, named *Dialegs), the session's dialogs, or the
# interface's name taken by reference, by pointer or for its members.
set(DOVREL_DIALEGS_CRIDA
    "#[ \t]*include[ \t]*[\"<][^\">]*Dialegs\\.h[\">]|(\\.|->)dialegs[^A-Za-z0-9_]|[^A-Za-z0-9_]Dialegs[ \t]*[*:]")
set(DOVREL_DIALEGS_REGEX "${DOVREL_DIALEGS_CRIDA}|[^A-Za-z0-9_]Dialegs[ \t]*&")

# The session carries the windows' dialogs to them, so its header names the
# type for a reference; it declares the type without its header, which makes
# the reference useless to logic. It is still refused the header, the calls
# and a pointer.
set(DOVREL_DIALEGS_PORTADOR ${CMAKE_SOURCE_DIR}/src/foundation/Sessio.h)

# The files of a target: its sources and the headers beside them, as paths.
function(dovrel_target_files target out)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(found)
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    string(REGEX REPLACE "\\.cpp$" ".h" header "${src}")
    foreach(f IN ITEMS "${src}" "${header}")
      if(EXISTS "${dir}/${f}")
        list(APPEND found "${dir}/${f}")
      endif()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Whether a logic file reaches the message boxes.
function(dovrel_reaches_dialegs path text out)
  set(regex "${DOVREL_DIALEGS_REGEX}")
  if(path STREQUAL DOVREL_DIALEGS_PORTADOR)
    set(regex "${DOVREL_DIALEGS_CRIDA}")
  endif()
  if(text MATCHES "${regex}")
    set(${out} ON PARENT_SCOPE)
  else()
    set(${out} OFF PARENT_SCOPE)
  endif()
endfunction()

# Every target of `dir` and the folders below it.
function(dovrel_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    dovrel_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} "${targets}" PARENT_SCOPE)
endfunction()

# The headers of the window libraries as a file under src/ includes them
# ("db/RowSetModel.h"), and the library of each, in step.
function(dovrel_window_headers headers_out libs_out)
  dovrel_targets_below(${CMAKE_SOURCE_DIR}/src targets)
  set(headers)
  set(libs)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    get_target_property(logic ${t} DOVREL_LOGIC)
    if(NOT type STREQUAL "STATIC_LIBRARY" OR logic)
      continue()
    endif()
    dovrel_target_files(${t} files)
    foreach(f IN LISTS files)
      if(f MATCHES "\\.h$")
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${f})
        list(APPEND headers ${rel})
        list(APPEND libs ${t})
      endif()
    endforeach()
  endforeach()
  set(${headers_out} "${headers}" PARENT_SCOPE)
  set(${libs_out} "${libs}" PARENT_SCOPE)
endfunction()

# The window headers that a logic file includes, each with its library: by its
# path under src/, or by its name alone from the same folder.
function(dovrel_includes_windows path text headers libs out)
  get_filename_component(dir ${path} DIRECTORY)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${dir})
  string(REGEX MATCHALL "#[ \t]*include[ \t]*\"[^\"]+\"" includes "${text}")
  set(found)
  foreach(inc IN LISTS includes)
    string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" name "${inc}")
    foreach(candidate IN ITEMS "${name}" "${folder}/${name}")
      list(FIND headers "${candidate}" i)
      if(i GREATER_EQUAL 0)
        list(GET libs ${i} lib)
        list(APPEND found "${candidate} (${lib})")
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
  dovrel_window_headers(window_headers window_libs)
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

    dovrel_target_files(${t} files)
    foreach(f IN LISTS files)
      file(READ "${f}" text)
      file(RELATIVE_PATH shown ${CMAKE_SOURCE_DIR}/src ${f})
      dovrel_reaches_dialegs("${f}" "${text}" reaches)
      if(reaches)
        list(APPEND errors "${t}: ${shown} reaches Dialegs (logic asks through an Asks callback and hands back a Failure or Notices)")
      endif()
      dovrel_includes_windows("${f}" "${text}" "${window_headers}" "${window_libs}" windows)
      foreach(w IN LISTS windows)
        list(APPEND errors "${t}: ${shown} includes ${w}, a window library's header (logic sees no window: what both need goes in the logic)")
      endforeach()
    endforeach()
  endforeach()
  if(errors)
    list(JOIN errors "\n  " text)
    message(FATAL_ERROR "Logic that reaches the windows:\n  ${text}")
  endif()
endfunction()
