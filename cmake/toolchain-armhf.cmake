# The game for 32-bit ARM with hardware floating point (Debian's armhf: ARMv7 and later, so
# Raspberry Pi 2 to 5 with a 32-bit system), built on another machine. Its programs run under
# the user-mode emulator, called by name as for aarch64 (toolchain-aarch64.cmake).
set(CMAKE_SYSTEM_PROCESSOR arm)
set(MIRELUNDA_CROSS_TRIPLET arm-linux-gnueabihf)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm-static -L /)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-debian-cross.cmake)
