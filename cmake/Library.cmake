# One library per subsystem folder: every .cpp below the folder belongs to it, so new
# files join without editing the build.
function(arcade_library name dir)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _sources)
    # A subsystem with no code yet still gives a target others can link.
    # Written only when its content changes, so a configure does not make every target relink.
    set(_sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(CONFIGURE OUTPUT ${_sources} CONTENT "// ${name} has no sources yet\n")
  endif()
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  arcade_warnings(${name})
endfunction()
