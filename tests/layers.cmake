# Keeps the include arrows of src/ pointing down: a file may include headers of its own layer and
# of the layers below it, never of a layer above. Fails naming each file and include that reaches
# up. Run as: cmake -DSOURCE_DIR=<repo>/src -P layers.cmake

cmake_minimum_required(VERSION 3.25)

# The layers from the bottom up; a layer is a list of folders (or, for the top-level files, of
# file names without extension).
set(LAYERS
  "utils/pure"
  "platform"
  "utils/host;utils/avatar"
  "defs"
  "core"
  "obj"
  "lvl"
  "layouts"
  "states"
  "conf;main"
  "program")
# What core knows of the objects: the base class and the narrow interfaces it works through.
set(OBJECT_INTERFACE obj/base.hpp obj/media.hpp obj/registry.hpp obj/timed_effect.hpp)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "layers.cmake needs -DSOURCE_DIR=<the src folder>")
endif()

list(LENGTH LAYERS layer_count)
math(EXPR last_layer "${layer_count} - 1")

# The index of the layer that holds `path` (relative to src/), or -1.
function(layer_of path result)
  foreach(index RANGE ${last_layer})
    list(GET LAYERS ${index} layer)
    string(REPLACE ";" "|" layer "${layer}")
    if(path MATCHES "^(${layer})/" OR path MATCHES "^(${layer})\\.[a-z]+$")
      set(${result} ${index} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${result} -1 PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.hpp)
list(SORT sources)
set(problems "")
foreach(source ${sources})
  layer_of(${source} from)
  if(from EQUAL -1)
    string(APPEND problems "${source} lies in no layer\n")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^#include \"[^\"]+\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    if(NOT EXISTS ${SOURCE_DIR}/${header})
      continue()
    endif()
    layer_of(${header} to)
    if(to LESS_EQUAL from)
      continue()
    endif()
    list(GET LAYERS ${from} from_name)
    list(GET LAYERS ${to} to_name)
    if(from_name STREQUAL "core" AND to_name STREQUAL "obj" AND header IN_LIST OBJECT_INTERFACE)
      continue()
    endif()
    string(REPLACE ";" ", " from_name "${from_name}")
    string(REPLACE ";" ", " to_name "${to_name}")
    string(APPEND problems
      "${source} includes \"${header}\": ${from_name} reaches up to ${to_name}\n")
  endforeach()
endforeach()

if(problems)
  # Plain output keeps each problem on one line.
  message("${problems}")
  message(FATAL_ERROR "Includes point up the layers (listed above).")
endif()
