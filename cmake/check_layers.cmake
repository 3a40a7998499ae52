# The layering check: every #include of a source file under SRC points down only.
#
#   host -> frame -> concepts -> restriction -> platform
#   inside the platform: veks -> data -> runtime
#
# A calculation procedure (concepts/) calls the restriction layer and the platform; the restriction
# layer and the procedures never reach the run driver (frame/) or the command (host/); the frame is
# the one place that knows every procedure (its dispatch table). Nothing in the platform includes a
# layer above it, and inside the platform the payroll function library (veks/) builds on the data
# library (data/), which builds on the runtime (runtime/).
#
# Run as: cmake -DSRC=<source tree> -P check_layers.cmake
# Prints one line per include that points up and fails when there is one.

cmake_minimum_required(VERSION 3.25)

if(NOT SRC)
  message(FATAL_ERROR "check_layers: SRC is not set")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)

# The layer of a path relative to SRC, or "" when it lies outside the layers.
function(layer_of rel out)
  set(layer "")
  if(rel MATCHES "^platform/(runtime|data|veks)/")
    set(layer "${CMAKE_MATCH_1}")
  elseif(rel MATCHES "^(host|frame|concepts|restriction)/")
    set(layer "${CMAKE_MATCH_1}")
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# What each layer may include (itself and what lies below it).
set(allowed_host host frame concepts restriction veks data runtime)
set(allowed_frame frame concepts restriction veks data runtime)
set(allowed_concepts concepts restriction veks data runtime)
set(allowed_restriction restriction veks data runtime)
set(allowed_veks veks data runtime)
set(allowed_data data runtime)
set(allowed_runtime runtime)

file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.hpp" "${SRC}/*.cpp" "${SRC}/*.inc")
set(violations 0)
foreach(rel IN LISTS files)
  layer_of("${rel}" from)
  if(from STREQUAL "")
    continue()
  endif()
  get_filename_component(dir "${SRC}/${rel}" DIRECTORY)
  file(STRINGS "${SRC}/${rel}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
      continue()
    endif()
    set(target "${CMAKE_MATCH_1}")
    # A quoted include is looked for next to the file first, then from the source tree.
    if(EXISTS "${dir}/${target}")
      get_filename_component(abs "${dir}/${target}" ABSOLUTE)
    else()
      get_filename_component(abs "${SRC}/${target}" ABSOLUTE)
    endif()
    file(RELATIVE_PATH to_rel "${SRC}" "${abs}")
    if(to_rel MATCHES "^\\.\\./")
      continue()  # outside the source tree: a system or third-party header
    endif()
    layer_of("${to_rel}" to)
    if(to STREQUAL "")
      continue()
    endif()
    if(NOT to IN_LIST allowed_${from})
      message("layering: ${rel} (${from}) includes ${to_rel} (${to})")
      math(EXPR violations "${violations} + 1")
    endif()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "layering: ${violations} include(s) point up")
endif()
message("layering: every include points down")
