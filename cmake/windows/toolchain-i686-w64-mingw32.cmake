# Cross build for 32-bit Windows with Debian's mingw-w64 (package g++-mingw-w64-i686):
#
#   cmake -S . -B build-win --toolchain cmake/windows/toolchain-i686-w64-mingw32.cmake
#   cmake --build build-win -j8
#
# The win32 thread model is chosen when both are installed: the posix one would make every
# module depend on libwinpthread-1.dll.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(_mingw i686-w64-mingw32)
find_program(_mingw_cxx NAMES ${_mingw}-g++-win32 ${_mingw}-g++ NO_CACHE)
if(NOT _mingw_cxx)
    message(FATAL_ERROR "No ${_mingw}-g++: install Debian's g++-mingw-w64-i686 and mingw-w64-tools.")
endif()
set(CMAKE_CXX_COMPILER "${_mingw_cxx}")
set(CMAKE_DLLTOOL ${_mingw}-dlltool)
set(CMAKE_NM ${_mingw}-nm)

set(CMAKE_FIND_ROOT_PATH /usr/${_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
