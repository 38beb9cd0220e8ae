# The game for 64-bit Windows, built on this Debian machine with Debian's MinGW-w64 (the posix
# thread model: std::thread and std::mutex need it). Qt and libjpeg-turbo for Windows are not
# Debian packages: tools/windows/toolkit.sh builds them once from Debian's own sources, with this
# file, and prints the folder they are in; the game passes that folder as CMAKE_PREFIX_PATH.
# Qt's build tools (moc, rcc, uic) are the build machine's own, from Debian's Qt packages of the
# same version.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MIRELUNDA_CROSS_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MIRELUNDA_CROSS_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MIRELUNDA_CROSS_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MIRELUNDA_CROSS_TRIPLET}-windres)

# One executable that needs only Windows' own DLLs: the C++ runtime, libgcc and winpthread are
# linked in, as Qt is.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -static)

# Headers and libraries come from MinGW's folder and from the prefixes given in
# CMAKE_PREFIX_PATH (the toolkit), never from the build machine's /usr. A prefix that is a find
# root itself is searched as it is.
set(CMAKE_FIND_ROOT_PATH /usr/${MIRELUNDA_CROSS_TRIPLET} ${CMAKE_PREFIX_PATH})
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The same for pkg-config, which would otherwise hand out the build machine's Linux libraries.
set(_mirelunda_pkg_config_dirs /usr/${MIRELUNDA_CROSS_TRIPLET}/lib/pkgconfig)
foreach(_mirelunda_prefix IN LISTS CMAKE_PREFIX_PATH)
    list(PREPEND _mirelunda_pkg_config_dirs ${_mirelunda_prefix}/lib/pkgconfig)
endforeach()
list(JOIN _mirelunda_pkg_config_dirs : _mirelunda_pkg_config_dirs)
set(ENV{PKG_CONFIG_LIBDIR} ${_mirelunda_pkg_config_dirs})
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Qt's host tools and their CMake packages: Debian's, in its multiarch folder (x86_64 and
# aarch64 machines name it after the processor).
set(QT_HOST_PATH /usr CACHE PATH "Where the build machine's Qt tools are")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake
    CACHE PATH "Where the CMake packages of the build machine's Qt tools are")
