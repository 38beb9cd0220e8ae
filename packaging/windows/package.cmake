# Makes the Windows packages from a built game (cmake -P, run by the target
# mirelunda_windows_package; packaging/windows/windows.cmake gives the variables):
#   OUT/Mirelunda/                      the game's folder
#   OUT/mirelunda-VERSION-windows-x64.zip        the folder, portable: unzip and double-click
#   OUT/mirelunda-VERSION-windows-x64-setup.exe  the installer (packaging/windows/mirelunda.nsi)
# Two runs over the same game give the same bytes: every file gets fixed modes and the build's
# time, the zip lists its files in one order, and the installer keeps no file times.

set(folder ${OUT}/Mirelunda)
set(base mirelunda-${VERSION}-windows-x64)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${folder}/licences)

# put(SOURCE DESTINATION): a file into the folder, readable by all.
function(put source destination)
    get_filename_component(name ${destination} NAME)
    get_filename_component(dir ${folder}/${destination} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(COPY_FILE ${source} ${dir}/${name})
    file(CHMOD ${dir}/${name} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

# The program without its symbols: a quarter of its size, and nothing a player needs. strip
# writes the time it runs into the program's header, as the linker was told not to, unless
# SOURCE_DATE_EPOCH names one: 0, no time, as the linker leaves it.
execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0
                        ${STRIP} -o ${folder}/mirelunda.exe ${GAME} COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD ${folder}/mirelunda.exe PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
put(${SOURCE_DIR}/assets/${MUSIC_FILE} ${MUSIC_FILE})
# Windows' own line ends, for Notepad.
file(READ ${SOURCE_DIR}/packaging/windows/LIESMICH.txt readme)
string(REPLACE "\n" "\r\n" readme "${readme}")
file(WRITE ${folder}/LIESMICH.txt "${readme}")
file(CHMOD ${folder}/LIESMICH.txt PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# The licences of everything inside: the game's code, pictures, fonts and music; Qt (static, so
# with where its source is), the libraries Qt brings and libjpeg-turbo, as the toolkit collected
# them; MinGW-w64's runtime and GCC's, linked in, as Debian states their licences.
put(${SOURCE_DIR}/LICENSE licences/Mirelunda-MIT.txt)
put(${SOURCE_DIR}/assets/README.md licences/pictures-and-music.md)
put(${SOURCE_DIR}/assets/LICENSES/FluentEmoji-MIT.txt licences/FluentEmoji-MIT.txt)
put(${SOURCE_DIR}/assets/LICENSES/FluidR3-MIT.txt licences/FluidR3-MIT.txt)
put(${SOURCE_DIR}/assets/fonts/ComicNeue-OFL.txt licences/ComicNeue-OFL.txt)
put(${SOURCE_DIR}/assets/fonts/LiberationSans-OFL.txt licences/LiberationSans-OFL.txt)
put(${SOURCE_DIR}/packaging/windows/Qt-source.txt licences/qt/SOURCE.txt)
file(GLOB patches ${SOURCE_DIR}/tools/windows/qt-patches/*.patch)
foreach(patch IN LISTS patches)
    get_filename_component(name ${patch} NAME)
    put(${patch} licences/qt/patches/${name})
endforeach()
file(GLOB_RECURSE toolkit_licences RELATIVE ${TOOLKIT}/licences ${TOOLKIT}/licences/*)
foreach(licence IN LISTS toolkit_licences)
    put(${TOOLKIT}/licences/${licence} licences/${licence})
endforeach()
put(/usr/share/doc/mingw-w64-x86-64-dev/copyright licences/mingw-w64/runtime-copyright.txt)
put(/usr/share/doc/gcc-mingw-w64-base/copyright licences/mingw-w64/gcc-runtime-copyright.txt)

# Every file and folder, in one order, and the installer's list of what to take away again:
# files first, then the folders, the deepest first.
file(GLOB_RECURSE files LIST_DIRECTORIES true RELATIVE ${OUT} ${folder}/*)
list(SORT files)
set(uninstall "")
set(folders "")
foreach(entry IN LISTS files)
    string(REPLACE "/" "\\" windows_path "${entry}")
    string(REGEX REPLACE "^Mirelunda\\\\" "" windows_path "${windows_path}")
    if(IS_DIRECTORY ${OUT}/${entry})
        file(CHMOD ${OUT}/${entry} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
             GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
        list(PREPEND folders "  RMDir \"$INSTDIR\\${windows_path}\"\n")
    else()
        string(APPEND uninstall "  Delete \"$INSTDIR\\${windows_path}\"\n")
    endif()
endforeach()
list(JOIN folders "" folders)
file(WRITE ${OUT}/uninstall-files.nsh "${uninstall}${folders}")

# The zip names its files only, in the order above, each with the build's time
# (packaging/windows/zip_folder.py); unpacking makes the folders.
set(zipped "")
foreach(entry IN LISTS files)
    if(NOT IS_DIRECTORY ${OUT}/${entry})
        list(APPEND zipped ${entry})
    endif()
endforeach()
execute_process(COMMAND ${PYTHON} ${SOURCE_DIR}/packaging/windows/zip_folder.py ${OUT}/${base}.zip
                        ${EPOCH} ${zipped}
                WORKING_DIRECTORY ${OUT} COMMAND_ERROR_IS_FATAL ANY)

file(COPY_FILE ${SOURCE_DIR}/assets/app_icon.ico ${OUT}/app_icon.ico)
execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${EPOCH}
                        ${MAKENSIS} -V2 -DVERSION=${VERSION} -DGAME_FOLDER=${folder}
                        -DOUTFILE=${OUT}/${base}-setup.exe
                        ${SOURCE_DIR}/packaging/windows/mirelunda.nsi
                COMMAND_ERROR_IS_FATAL ANY)
