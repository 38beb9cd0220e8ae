# The game for 64-bit ARM (Debian's arm64: Raspberry Pi 3 to 5 with a 64-bit system, ARM
# Chromebooks), built on another machine. Its tests run under the user-mode emulator, called
# by name: a machine without the emulator's binfmt registration cannot start the target's
# programs directly. "-L /" lets the emulated loader find the target's libraries in the
# multiarch folders.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(MIRELUNDA_CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L /)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-debian-cross.cmake)
