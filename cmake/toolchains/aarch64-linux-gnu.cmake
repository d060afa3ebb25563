# ARM64 Linux with the distribution's cross compiler (scripts/arm64.sh). The target's libraries
# come from ARCADE_ARM64_ROOTS (a ;-list: arm64 packages unpacked into a folder, Bullet built from
# source); the compiler brings the C and C++ libraries. Programs run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Passed on to the compiler checks' own configure runs.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ARCADE_ARM64_ROOTS)
set(CMAKE_FIND_ROOT_PATH ${ARCADE_ARM64_ROOTS} /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The unpacked roots' shared libraries (tinygltf) are found at run time through qemu's library path.
set(_library_path "")
foreach(_root ${ARCADE_ARM64_ROOTS})
  string(APPEND _library_path "${_root}/usr/lib/aarch64-linux-gnu:${_root}/lib:")
endforeach()
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu -E LD_LIBRARY_PATH=${_library_path})

# The linker finds the libraries those shared libraries need (tinygltf's stb) in the same roots.
foreach(_root ${ARCADE_ARM64_ROOTS})
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,-rpath-link,${_root}/usr/lib/aarch64-linux-gnu")
endforeach()
