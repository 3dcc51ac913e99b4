# moc runs only for targets that have something for it. Automoc on a target
# with no Qt object still scans its files and compiles an empty
# mocs_compilation unit, with the precompiled headers loaded, which costs
# several seconds a target for nothing; most libraries of logic, the tools
# and the benchmarks have no Qt object.

# Whether one of the files automoc would read for `target` (its sources and
# the header beside each source of the same name) declares a Qt object or
# includes its moc output itself.
function(dovrel_needs_moc target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(files)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} OUTPUT_VARIABLE path)
    list(APPEND files ${path})
    if(path MATCHES "\\.(cpp|cc|cxx)$")
      cmake_path(REPLACE_EXTENSION path LAST_ONLY .h OUTPUT_VARIABLE header)
      list(APPEND files ${header})
    endif()
  endforeach()
  foreach(file IN LISTS files)
    if(NOT EXISTS ${file})
      continue()
    endif()
    file(STRINGS ${file} hits LIMIT_COUNT 1
         REGEX "Q_(OBJECT|GADGET|NAMESPACE)|#include \"(moc_[^\"]*|[^\"]*\\.moc)\"")
    if(hits)
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} OFF PARENT_SCOPE)
endfunction()

# Turns automoc off on every target under <dir> that does not need it.
function(dovrel_automoc_where_needed dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(automoc ${t} AUTOMOC)
    if(NOT automoc)
      continue()
    endif()
    dovrel_needs_moc(${t} needed)
    if(NOT needed)
      set_target_properties(${t} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    dovrel_automoc_where_needed(${sub})
  endforeach()
endfunction()
