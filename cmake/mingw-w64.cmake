# Cross build for 64-bit Windows with Debian's MinGW-w64 toolchain (the POSIX-threads variant, which
# has std::thread and std::mutex). Libraries built for the target are found only below
# CMAKE_FIND_ROOT_PATH, which the build script points at its own folder of Windows libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe: the compiler's runtime (libstdc++, libgcc, winpthread) linked in, no DLLs
# to ship beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs run under Wine, also when CTest lists the tests of an executable.
find_program(SALVORA_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(SALVORA_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${SALVORA_WINE})
endif()
