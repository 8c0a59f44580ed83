# Link choices for the programs a player or a content author starts (the game and the simulator), which
# cut what the dynamic loader does before main (measured in docs/performance.md):
# - the C++ runtime linked in (-static-libstdc++ -static-libgcc): libstdc++'s own 4,300 symbol bindings
#   were most of what was left of the loader's work once Bullet was static, and the program no longer
#   maps the whole library (about 1.3 MB less peak memory). The game calls the libraries it opens at run
#   time (SDL2 and its companions, libcurl, the GL driver) through their C interfaces only, so a driver
#   that brings the shared runtime along does not mix with ours;
# - relative relocations packed (-z pack-relative-relocs, glibc 2.36): the 21,000 of a position-independent
#   program take a few kilobytes instead of 500, fewer pages to read at start.
include(CheckLinkerFlag)
set(SWITCHBACK_LEAN_START_FLAGS "")
if(NOT EMSCRIPTEN AND NOT APPLE AND NOT SWITCHBACK_SANITIZE)
  check_linker_flag(CXX "-static-libstdc++" SWITCHBACK_HAVE_STATIC_LIBSTDCXX)
  if(SWITCHBACK_HAVE_STATIC_LIBSTDCXX)
    list(APPEND SWITCHBACK_LEAN_START_FLAGS -static-libstdc++ -static-libgcc)
  endif()
  check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" SWITCHBACK_HAVE_RELR)
  if(SWITCHBACK_HAVE_RELR)
    list(APPEND SWITCHBACK_LEAN_START_FLAGS LINKER:-z,pack-relative-relocs)
  endif()
endif()

function(switchback_lean_start target)
  target_link_options(${target} PRIVATE ${SWITCHBACK_LEAN_START_FLAGS})
endfunction()
