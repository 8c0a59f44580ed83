# Keeps the engine's public face small (ctest `engine_public_headers`): a header under engine/<module>/internal/
# (its web/ folder included, the browser's side) is the engine's own business. Run as
#   cmake -DROOT=<source tree> -P cmake/CheckEngineHeaders.cmake
# It fails, naming each file and include, when
#   - a file outside engine/ includes an internal header (tests/engine/ and bench/ may: they test and
#     measure the internals themselves), or
#   - a public engine header (engine/<module>/*.h) includes one, which would hand it to every user.
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P CheckEngineHeaders.cmake")
endif()
set(internal_include "#include[ \t]*\"engine/([A-Za-z0-9_]+/)+internal/")

set(files)
foreach(dir game app tools tests fuzz)
  file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${dir}/*.h ${ROOT}/${dir}/*.cpp)
  list(APPEND files ${found})
endforeach()
list(FILTER files EXCLUDE REGEX "^tests/engine/")
file(GLOB_RECURSE public_headers RELATIVE ${ROOT} ${ROOT}/engine/*.h)
list(FILTER public_headers EXCLUDE REGEX "/internal/")
list(APPEND files ${public_headers})

set(faults)
foreach(f ${files})
  file(STRINGS ${ROOT}/${f} lines REGEX "${internal_include}")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#include[ \t]*" "" header "${line}")
    list(APPEND faults "  ${f}: ${header}")
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "engine internals included outside the engine or from a public engine header "
                      "(include the module's public header instead, or move the file):\n${text}")
endif()
list(LENGTH files count)
message(STATUS "engine internals stay inside the engine (${count} files checked)")
