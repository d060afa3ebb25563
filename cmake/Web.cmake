# The browser build (emcmake cmake, from scripts/web.sh): the libraries the distribution ships only
# for the host come from prefixes web.sh builds from source packages (ARCADE_WEB_SDL2,
# ARCADE_WEB_BULLET, ARCADE_WEB_GTEST, ARCADE_WEB_IMGUI_SOURCE); the header-only ones (JSON,
# tinygltf, stb) are the host's own headers, staged in a folder of their own so the host's C
# library headers stay out of the include path.
foreach(_var ARCADE_WEB_SDL2 ARCADE_WEB_BULLET ARCADE_WEB_GTEST ARCADE_WEB_IMGUI_SOURCE)
  if(NOT ${_var})
    message(FATAL_ERROR "${_var} is not set: build for the web with ./scripts/web.sh")
  endif()
endforeach()

# An -O3 link gives a module that does not load with this emscripten; -O2 is as fast here.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
add_compile_options(-fexceptions)
# The library's coroutine types are the experimental ones (see platform/core/Coroutine.h).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864)

set(_staged ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${_staged})
foreach(_link nlohmann tiny_gltf.h stb)
  if(NOT EXISTS ${_staged}/${_link})
    file(CREATE_LINK /usr/include/${_link} ${_staged}/${_link} SYMBOLIC)
  endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${_staged})

# tinygltf and stb: their implementations compiled once, as the distribution's libraries are.
add_library(arcade_web_thirdparty STATIC ${PROJECT_SOURCE_DIR}/web/ThirdParty.cpp)
target_include_directories(arcade_web_thirdparty SYSTEM PUBLIC ${_staged} PRIVATE ${_staged}/stb)
add_library(TinyGLTF::TinyGLTF ALIAS arcade_web_thirdparty)

add_library(PkgConfig::BT INTERFACE IMPORTED)
target_include_directories(PkgConfig::BT SYSTEM INTERFACE ${ARCADE_WEB_BULLET}/include/bullet)
target_link_libraries(PkgConfig::BT INTERFACE ${ARCADE_WEB_BULLET}/lib/libBulletSoftBody.a
  ${ARCADE_WEB_BULLET}/lib/libBulletDynamics.a ${ARCADE_WEB_BULLET}/lib/libBulletCollision.a
  ${ARCADE_WEB_BULLET}/lib/libLinearMath.a)

add_library(Threads::Threads INTERFACE IMPORTED)

if(ARCADE_BUILD_TESTS)
  add_library(GTest::gtest INTERFACE IMPORTED)
  target_include_directories(GTest::gtest SYSTEM INTERFACE ${ARCADE_WEB_GTEST}/include)
  target_link_libraries(GTest::gtest INTERFACE ${ARCADE_WEB_GTEST}/lib/libgtest.a)
  add_library(GTest::gtest_main INTERFACE IMPORTED)
  target_link_libraries(GTest::gtest_main INTERFACE ${ARCADE_WEB_GTEST}/lib/libgtest_main.a GTest::gtest)
  add_library(GTest::gmock INTERFACE IMPORTED)
  target_link_libraries(GTest::gmock INTERFACE ${ARCADE_WEB_GTEST}/lib/libgmock.a GTest::gtest)
  # The tests run in Node on the host's files (temporary folders, the content), not in memory.
  set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch CACHE STRING "" FORCE)
endif()

if(ARCADE_BUILD_APP)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_include_directories(SDL2::SDL2 SYSTEM INTERFACE ${ARCADE_WEB_SDL2}/include/SDL2)
  target_link_libraries(SDL2::SDL2 INTERFACE ${ARCADE_WEB_SDL2}/lib/libSDL2.a)
  add_library(PkgConfig::EPOXY INTERFACE IMPORTED)  # WebGL2 through GLES3 headers instead
  add_library(PkgConfig::STB INTERFACE IMPORTED)
  target_link_libraries(PkgConfig::STB INTERFACE arcade_web_thirdparty)
  # Dear ImGui from its source package, with the SDL and GL ES 3 back ends.
  set(_imgui ${ARCADE_WEB_IMGUI_SOURCE})
  add_library(arcade_web_imgui STATIC ${_imgui}/imgui.cpp ${_imgui}/imgui_draw.cpp ${_imgui}/imgui_tables.cpp
    ${_imgui}/imgui_widgets.cpp ${_imgui}/imgui_demo.cpp ${_imgui}/backends/imgui_impl_sdl.cpp
    ${_imgui}/backends/imgui_impl_opengl3.cpp)
  target_include_directories(arcade_web_imgui SYSTEM PUBLIC ${_imgui} ${_imgui}/backends)
  target_compile_definitions(arcade_web_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3)
  target_link_libraries(arcade_web_imgui PUBLIC SDL2::SDL2)
  add_library(PkgConfig::IMGUI ALIAS arcade_web_imgui)
endif()

# Options each test program links with: the host's files through Node.
function(arcade_web_test_program target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1)
endfunction()

# The game as a page's module: WebGL2, the browser's storage (IndexedDB) for the data folder, the
# content and the UI's font packed into arcade.data and preloaded before the game starts.
function(arcade_web_front_end frontend program)
  target_sources(${frontend} PRIVATE ${PROJECT_SOURCE_DIR}/web/BrowserPage.cpp)
  # Inline JavaScript names its arguments $0, $1...
  set_source_files_properties(${PROJECT_SOURCE_DIR}/web/BrowserPage.cpp PROPERTIES
    COMPILE_OPTIONS "-Wno-dollar-in-identifier-extension;-Wno-gnu-zero-variadic-macro-arguments")
  target_include_directories(${frontend} PUBLIC ${PROJECT_SOURCE_DIR}/web)
  file(GLOB_RECURSE _content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  set(_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  target_link_options(${program} PRIVATE -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    # The frame loop waits for the browser's animation frame inside the game's own loop.
    -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536
    # SDL's sound for the browser calls these from its inline JavaScript.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-functions.json
    -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,addRunDependency,removeRunDependency -lidbfs.js
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets" "SHELL:--preload-file ${_font}@${_font}")
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${_content} ${_font})
endfunction()
