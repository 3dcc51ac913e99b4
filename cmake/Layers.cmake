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

# Refuses a logic library that links a widget library or a window library.
function(dovrel_check_layers)
  get_property(targets GLOBAL PROPERTY DOVREL_LOGIC_TARGETS)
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
  endforeach()
endfunction()
