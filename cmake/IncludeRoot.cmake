# A target sees its own headers and those of the targets it links, and no others.
#
# Headers are included by their folder (`#include "engine/Demo.h"`), so exporting the
# repository root would let any folder reach any other. Instead each target gets an include
# root of its own in the build tree that holds one link, named after its folder and pointing
# at it:   <build>/include/dawn_engine/engine -> <source>/engine
# A header of a library that is not linked is then simply not found, at compile time.
#
# dawn_include_root(<target> <folder>)
#   <folder>  the target's folder, relative to the repository root (engine, tools/capture);
#             each folder is one library, so the link shows the whole folder
# The root is PUBLIC for libraries, INTERFACE for header-only ones, PRIVATE for programs.
function(dawn_include_root target folder)
  set(root "${PROJECT_BINARY_DIR}/include/${target}")
  set(source "${PROJECT_SOURCE_DIR}/${folder}")
  set(link "${root}/${folder}")
  cmake_path(GET link PARENT_PATH parent)
  file(MAKE_DIRECTORY "${parent}")
  # A build tree configured before every folder was one library may hold a real folder of
  # per-file links here; it holds links only, and removing a link never touches its file.
  if(IS_DIRECTORY "${link}" AND NOT IS_SYMLINK "${link}")
    file(REMOVE_RECURSE "${link}")
  endif()
  file(CREATE_LINK "${source}" "${link}" SYMBOLIC)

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
