# One library per subsystem folder: every .cpp below the folder belongs to it, so new
# files join without editing the build.
#
# Layers are a build fact: a library exposes only its own folder, through a folder of its own in
# the build tree (include/<name>/<name> links to src/<name>), so code sees the headers of its own
# library and of the libraries it links (the layers below it), and an include of a higher layer
# does not compile.
function(arcade_library name dir)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _sources)
    # A subsystem with no code yet still gives a target others can link.
    # Written only when its content changes, so a configure does not make every target relink.
    set(_sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(CONFIGURE OUTPUT ${_sources} CONTENT "// ${name} has no sources yet\n")
  endif()
  add_library(${name} STATIC ${_sources})
  set(_exposed ${PROJECT_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${_exposed})
  file(CREATE_LINK ${dir} ${_exposed}/${name} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${_exposed})
  arcade_warnings(${name})
endfunction()
