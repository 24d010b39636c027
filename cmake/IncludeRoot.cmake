# A target sees its own headers and those of the targets it links, and no others.
#
# Headers are included by their folder (`#include "engine/Demo.h"`), so exporting the
# repository root would let any folder reach any other. Instead each target gets an include
# root of its own in the build tree that holds one link, named after its folder and pointing
# at it:   <build>/include/dawn_engine/engine -> <source>/engine
# A header of a library that is not linked is then simply not found, at compile time.
#
# dawn_include_root(<target> <folder> [HEADERS <file>...])
#   <folder>  the target's folder, relative to the repository root (engine, tools/capture)
#   HEADERS   only these files of the folder, for a target that shares its folder with
#             others (the root then holds a real <folder> holding one link per file)
# The root is PUBLIC for libraries, INTERFACE for header-only ones, PRIVATE for programs.
function(dawn_include_root target folder)
  cmake_parse_arguments(ARG "" "" "HEADERS" ${ARGN})
  set(root "${PROJECT_BINARY_DIR}/include/${target}")
  set(source "${PROJECT_SOURCE_DIR}/${folder}")
  set(link "${root}/${folder}")
  cmake_path(GET link PARENT_PATH parent)
  file(MAKE_DIRECTORY "${parent}")

  if(ARG_HEADERS)
    # A link to the whole folder left by an earlier configuration goes first; removing a
    # link never touches what it points at.
    if(IS_SYMLINK "${link}")
      file(REMOVE "${link}")
    endif()
    file(GLOB stale LIST_DIRECTORIES false "${link}/*")
    if(stale)
      file(REMOVE ${stale})
    endif()
    file(MAKE_DIRECTORY "${link}")
    foreach(header IN LISTS ARG_HEADERS)
      if(NOT EXISTS "${source}/${header}")
        message(FATAL_ERROR "dawn_include_root(${target}): no ${folder}/${header}")
      endif()
      file(CREATE_LINK "${source}/${header}" "${link}/${header}" SYMBOLIC)
    endforeach()
  else()
    # A folder of per-file links left by an earlier configuration holds links only.
    if(IS_DIRECTORY "${link}" AND NOT IS_SYMLINK "${link}")
      file(REMOVE_RECURSE "${link}")
    endif()
    file(CREATE_LINK "${source}" "${link}" SYMBOLIC)
  endif()

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  elseif(type STREQUAL "EXECUTABLE")
    set(scope PRIVATE)
  else()
    set(scope PUBLIC)
  endif()
  target_include_directories(${target} ${scope} "${root}")
endfunction()
