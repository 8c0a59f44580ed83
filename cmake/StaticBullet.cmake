# Bullet linked in statically on the desktop. Debian ships Bullet only as shared libraries, and binding their
# 4,800 symbols is most of the dynamic loader's work at every start, so the build compiles Bullet itself from
# Debian's source package of the installed version: its three single-file sources (LinearMath,
# BulletCollision, BulletDynamics), as the browser build does (scripts/web-libs). scripts/setup fetches the
# source once per version with `apt-get source` into .cache/sources/; SWITCHBACK_BULLET_SOURCE names another
# unpacked tree. Without it, the shared libraries are linked as before, and configuring says so.
#
# In: the imported target PkgConfig::BULLET (pkg_check_modules). Out: the same target, pointing at the static
# library when it can be built; SWITCHBACK_BULLET_LINKAGE is "static" or "shared".

option(SWITCHBACK_STATIC_BULLET "Compile Bullet from Debian's source package and link it statically" ON)
set(SWITCHBACK_BULLET_SOURCE "" CACHE PATH "An unpacked Bullet source tree to build from (default: the one scripts/setup unpacks in .cache/sources)")
set(SWITCHBACK_BULLET_LINKAGE shared)

function(switchback_bullet_source out_dir reason)
  set(${reason} "" PARENT_SCOPE)
  if(SWITCHBACK_BULLET_SOURCE)
    set(${out_dir} ${SWITCHBACK_BULLET_SOURCE} PARENT_SCOPE)
    return()
  endif()
  # The source of the installed headers' version, so both builds run the same physics. scripts/setup
  # unpacks it; configuring never downloads anything.
  execute_process(COMMAND dpkg-query -W -f=\${source:Version} libbullet-dev
                  OUTPUT_VARIABLE version RESULT_VARIABLE rc ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0 OR version STREQUAL "")
    set(${reason} "the installed libbullet-dev has no Debian version" PARENT_SCOPE)
    return()
  endif()
  set(dir ${CMAKE_SOURCE_DIR}/.cache/sources/bullet-${version})
  if(NOT EXISTS ${dir}/.unpacked)
    set(${reason} "its source ${version} is not in .cache/sources (scripts/setup unpacks it)" PARENT_SCOPE)
    return()
  endif()
  set(${out_dir} ${dir} PARENT_SCOPE)
endfunction()

if(SWITCHBACK_STATIC_BULLET)
  switchback_bullet_source(bullet_dir bullet_reason)
  set(bullet_sources btLinearMathAll.cpp btBulletCollisionAll.cpp btBulletDynamicsAll.cpp)
  if(bullet_dir AND NOT bullet_reason)
    list(TRANSFORM bullet_sources PREPEND ${bullet_dir}/src/)
    foreach(src ${bullet_sources})
      if(NOT EXISTS ${src})
        set(bullet_reason "${src} is missing")
      endif()
    endforeach()
  endif()
  if(bullet_reason)
    message(WARNING "Bullet: linking the shared libraries, not a static build: ${bullet_reason}. "
                    "Set SWITCHBACK_BULLET_SOURCE to an unpacked source tree, or SWITCHBACK_STATIC_BULLET=OFF.")
  else()
    add_library(switchback_bullet STATIC ${bullet_sources})
    # Debian's own build of these sources: RelWithDebInfo at -O2 with NDEBUG, single precision, and
    # USE_GRAPHICAL_BENCHMARK; the same flags give the same numbers as the shared libraries. No debug
    # information and no warnings: it is not our code, and it keeps the build short.
    target_compile_options(switchback_bullet PRIVATE -O2 -g0 -w)
    target_compile_definitions(switchback_bullet PRIVATE NDEBUG USE_GRAPHICAL_BENCHMARK)
    target_include_directories(switchback_bullet SYSTEM PUBLIC ${bullet_dir}/src)
    set_property(TARGET PkgConfig::BULLET PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${bullet_dir}/src)
    set_property(TARGET PkgConfig::BULLET PROPERTY INTERFACE_LINK_LIBRARIES switchback_bullet)
    set_property(TARGET PkgConfig::BULLET PROPERTY INTERFACE_LINK_OPTIONS "")
    set(SWITCHBACK_BULLET_LINKAGE static)
    message(STATUS "Bullet: static, from ${bullet_dir}")
  endif()
endif()
