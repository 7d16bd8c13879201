# The core's sources, for the desktop build and the browser build alike: every subsystem's folder
# and the platform's files and machine. The backends' folders are built apart, each into the
# program or module it belongs to.
set(SLATE_CORE_FOLDERS lang core shell defs text windows vars input engines gfx record platform/files platform/machine)

# Sets `out` to the core's sources under the source tree `root`.
function(slate_core_sources root out)
  set(globs "")
  foreach(folder ${SLATE_CORE_FOLDERS})
    list(APPEND globs "${root}/src/${folder}/*.cpp")
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
