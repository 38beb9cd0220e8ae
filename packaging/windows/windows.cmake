# What a school gets on Windows: the game's folder (the program, its music, a short text on how to
# start it and the licences of everything inside), as a portable zip and inside an installer.
# Both are made by packaging/windows/package.cmake, the target mirelunda_windows_package, into
# package/ of the build folder; tools/package.sh windows builds it.
set(MIRELUNDA_WINDOWS_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)
find_program(MIRELUNDA_MAKENSIS makensis REQUIRED)
find_program(MIRELUNDA_PYTHON python3 REQUIRED)
add_custom_target(mirelunda_windows_package
    COMMAND ${CMAKE_COMMAND}
            -DGAME=$<TARGET_FILE:mirelunda>
            -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            -DTOOLKIT=${CMAKE_PREFIX_PATH}
            -DOUT=${MIRELUNDA_WINDOWS_PACKAGE_DIR}
            -DVERSION=${PROJECT_VERSION}
            -DMUSIC_FILE=${MIRELUNDA_MUSIC_FILE}
            -DEPOCH=${MIRELUNDA_SOURCE_DATE_EPOCH}
            -DSTRIP=${CMAKE_STRIP}
            -DMAKENSIS=${MIRELUNDA_MAKENSIS}
            -DPYTHON=${MIRELUNDA_PYTHON}
            -P ${PROJECT_SOURCE_DIR}/packaging/windows/package.cmake
    DEPENDS mirelunda
    COMMENT "The Windows zip and installer"
    VERBATIM)
