include_guard(GLOBAL)

# header_only_library(<target> <folder> <package> <package target>)
# A header-only library from Debian, whose headers are in /usr/include/<folder>,
# as the INTERFACE target <target>. A cross build must not search /usr/include
# (it holds the build machine's C library), so it sees the library through a
# directory in the build tree that holds that library alone; a native build
# finds the library's CMake package.
function(header_only_library target folder package package_target)
  add_library(${target} INTERFACE)
  if(CMAKE_CROSSCOMPILING)
    if(NOT EXISTS /usr/include/${folder})
      message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/install-deps")
    endif()
    set(includes ${CMAKE_BINARY_DIR}/header-only/${folder})
    file(MAKE_DIRECTORY ${includes})
    file(CREATE_LINK /usr/include/${folder} ${includes}/${folder} SYMBOLIC)
    target_include_directories(${target} SYSTEM INTERFACE ${includes})
  else()
    find_package(${package} REQUIRED)
    target_link_libraries(${target} INTERFACE ${package_target})
  endif()
endfunction()
