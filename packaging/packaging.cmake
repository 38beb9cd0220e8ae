# Desktop integration and the Debian package. Included at the end of the top-level list, so
# that CPack sees every install rule.
include(GNUInstallDirs)

set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${CMAKE_BINARY_DIR}/packaging)

# Folders get 0755 whatever the umask of the one who installs or packages: under a
# group-writable umask (0002, common with private user groups) they would be 0775, which Debian
# warns about and which makes that package differ from everyone else's. CPack's staging takes
# the same setting. Files have their modes from the install rules already.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Debian's layout for games. The menu runs games/mirelunda, a link to the real executable in a
# folder of its own under lib/games. The game plays its music from the folder of its real
# executable (Qt resolves it through /proc/self/exe, so the link does not count), which puts the
# music's name there: a link to the file itself in share/games, where data that is the same on
# every machine belongs. Replacing or removing that link changes or silences the music.
set(MIRELUNDA_INSTALL_GAMESDIR games)
set(MIRELUNDA_INSTALL_PROGRAMDIR lib/games/mirelunda)
set(MIRELUNDA_INSTALL_GAMEDATADIR ${CMAKE_INSTALL_DATADIR}/games/mirelunda)

install(TARGETS mirelunda RUNTIME DESTINATION ${MIRELUNDA_INSTALL_PROGRAMDIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/${MIRELUNDA_MUSIC_FILE}
        DESTINATION ${MIRELUNDA_INSTALL_GAMEDATADIR})
# install_link(LINK TARGET): a relative link, so the tree works under any prefix or root.
# Its folder is made by an install rule first, with the folders' permissions above.
function(install_link link target)
    get_filename_component(link_dir /${link} DIRECTORY)
    file(RELATIVE_PATH relative ${link_dir} /${target})
    string(REGEX REPLACE "^/" "" link_destination ${link_dir})
    install(DIRECTORY DESTINATION ${link_destination})
    install(CODE "
        set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${link}\")
        message(STATUS \"Installing: \${link} -> ${relative}\")
        file(CREATE_LINK \"${relative}\" \"\${link}\" SYMBOLIC)")
endfunction()
install_link(${MIRELUNDA_INSTALL_GAMESDIR}/mirelunda ${MIRELUNDA_INSTALL_PROGRAMDIR}/mirelunda)
install_link(${MIRELUNDA_INSTALL_PROGRAMDIR}/${MIRELUNDA_MUSIC_FILE}
             ${MIRELUNDA_INSTALL_GAMEDATADIR}/${MIRELUNDA_MUSIC_FILE})

# The manual page and the changelog go compressed as Debian wants them, without gzip's time
# stamp so that two builds give the same bytes. The page's date is the build's time.
if(DEFINED MIRELUNDA_SOURCE_DATE_EPOCH)
    set(ENV{SOURCE_DATE_EPOCH} ${MIRELUNDA_SOURCE_DATE_EPOCH})
endif()
string(TIMESTAMP MIRELUNDA_MANUAL_DATE "%Y-%m-%d" UTC)
configure_file(${packaging_dir}/mirelunda.6.in ${generated}/mirelunda.6 @ONLY)
# The release whose libraries the package is built against: the build system's own, which a
# cross build takes the target's libraries from too. Packages for Debian 12 carry the project's
# version; a package built on a later release carries "+debN" after it, so that the two can be
# told apart by name and version (their Depends name different libraries: Debian 13 renamed
# Qt's core library on 32-bit ARM), and it gets a changelog entry of its own.
set(MIRELUNDA_PACKAGE_BASE_RELEASE 12)
file(STRINGS /etc/os-release os_release_id REGEX "^VERSION_ID=")
string(REGEX REPLACE "^VERSION_ID=\"?([0-9]+)\"?$" "\\1" MIRELUNDA_DEBIAN_RELEASE "${os_release_id}")
set(MIRELUNDA_PACKAGE_VERSION ${PROJECT_VERSION})
if(MIRELUNDA_DEBIAN_RELEASE MATCHES "^[0-9]+$"
   AND NOT MIRELUNDA_DEBIAN_RELEASE EQUAL MIRELUNDA_PACKAGE_BASE_RELEASE)
    string(APPEND MIRELUNDA_PACKAGE_VERSION +deb${MIRELUNDA_DEBIAN_RELEASE})
    file(STRINGS ${packaging_dir}/changelog changelog_signature REGEX "^ -- " LIMIT_COUNT 1)
    string(REGEX REPLACE "  [^ ].*$" "" changelog_maintainer "${changelog_signature}")
    string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
    file(READ ${packaging_dir}/changelog changelog_entries)
    file(CONFIGURE OUTPUT ${generated}/changelog @ONLY CONTENT
         "mirelunda (${MIRELUNDA_PACKAGE_VERSION}) unstable; urgency=medium\n\n\
  * Built against the libraries of Debian ${MIRELUNDA_DEBIAN_RELEASE}.\n\n\
${changelog_maintainer}  ${changelog_date}\n\n${changelog_entries}")
else()
    configure_file(${packaging_dir}/changelog ${generated}/changelog COPYONLY)
endif()
foreach(document mirelunda.6 changelog)
    add_custom_command(OUTPUT ${generated}/${document}.gz
                       COMMAND gzip -9nkf ${generated}/${document}
                       DEPENDS ${generated}/${document}
                       COMMENT "Compressing ${document}")
endforeach()
add_custom_target(mirelunda_documents ALL
                  DEPENDS ${generated}/mirelunda.6.gz ${generated}/changelog.gz)
install(FILES ${generated}/mirelunda.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${generated}/changelog.gz ${packaging_dir}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(FILES ${packaging_dir}/${MIRELUNDA_DESKTOP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_dir}/${MIRELUNDA_DESKTOP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${packaging_dir}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
# The licences travel with the program: the code's, the art's, the fonts' and the music's.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/assets/README.md
              ${PROJECT_SOURCE_DIR}/assets/LICENSES/FluentEmoji-MIT.txt
              ${PROJECT_SOURCE_DIR}/assets/LICENSES/FluidR3-MIT.txt
              ${PROJECT_SOURCE_DIR}/assets/fonts/ComicNeue-OFL.txt
              ${PROJECT_SOURCE_DIR}/assets/fonts/LiberationSans-OFL.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME mirelunda)
set(CPACK_PACKAGE_VENDOR "The Mirelunda developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Educational game about healthy and unhealthy food")
# Debian shows the description as written: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "Goods fall down a kitchen picture and the player steers a basket
with the keys B and N. Healthy food adds points, junk food, whisky and
cigarettes take points away. The texts are in German with some Serbian.
Pictures, fonts and a cheerful music loop come with the program.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_INSTALL_DIRECTORY mirelunda)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_VERSION ${MIRELUNDA_PACKAGE_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Mirelunda developers <mirelunda@users.noreply.github.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/mirelunda/mirelunda)
# The libraries come from the executable (dpkg-shlibdeps); they bring Qt's xcb platform and
# ico reader plugins (libqt6gui6). The fonts are built in, so no font package is needed.
# The sound libraries are opened only when the music starts, so dpkg-shlibdeps does not see
# them. They are named here: installed without recommended packages, as school machines often
# are, the game would otherwise be silent for good, and they are small. The sound server is
# only recommended: the game waits for one, and without it runs and is silent.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libpulse0, libsndfile1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xwayland")
# A cross build's package is for the target, not for the machine that built it (CPack's
# default): dpkg names the architecture of the compiler's triplet (aarch64-linux-gnu: arm64).
if(CMAKE_CROSSCOMPILING)
    execute_process(COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
                    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()

# Without SOURCE_DATE_EPOCH CPack stamps the package's files with the time of packing; the
# build's time keeps two packages of one source the same.
if(DEFINED MIRELUNDA_SOURCE_DATE_EPOCH)
    file(CONFIGURE OUTPUT ${generated}/cpack_project_config.cmake
         CONTENT "set(ENV{SOURCE_DATE_EPOCH} ${MIRELUNDA_SOURCE_DATE_EPOCH})\n")
    set(CPACK_PROJECT_CONFIG_FILE ${generated}/cpack_project_config.cmake)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" /build/ /build-.*/ /tools/assets/node_modules/
    /tools/assets/work/
    /tools/music/work/)
include(CPack)
