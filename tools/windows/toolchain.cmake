# Cross-compiling for 64-bit Windows with Debian's mingw-w64, the variant with
# POSIX threads (std::thread, which the CPU canvas's helper uses).
#   cmake -DCMAKE_TOOLCHAIN_FILE=tools/windows/toolchain.cmake -DCMAKE_FIND_ROOT_PATH=PREFIX ...
# PREFIX holds the libraries built by tools/windows/build_deps.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QM_MINGW x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${QM_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QM_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QM_MINGW}-windres)
set(CMAKE_AR ${QM_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${QM_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

# Headers and libraries from CMAKE_FIND_ROOT_PATH only (the compiler knows its
# own); programs from the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
