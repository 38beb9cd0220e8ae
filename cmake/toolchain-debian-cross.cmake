# What every cross build on Debian shares: the target's compilers, libraries and pkg-config
# files come from Debian's multiarch packages of the target's architecture, installed beside the
# build machine's own (tools/setup.sh --arch ARCH), so there is no sysroot: CMake looks for
# libraries in /usr/lib/<triplet>, the target's folder. Qt's build tools (moc, rcc, uic) are the
# build machine's. Included by the toolchain files, which set
# CMAKE_SYSTEM_PROCESSOR, MIRELUNDA_CROSS_TRIPLET and the emulator first.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${MIRELUNDA_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${MIRELUNDA_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${MIRELUNDA_CROSS_TRIPLET})
set(PKG_CONFIG_EXECUTABLE /usr/bin/${MIRELUNDA_CROSS_TRIPLET}-pkg-config)
set(QT_HOST_PATH /usr)
