# Desktop integration and the Debian package. Included at the end of the top-level list, so
# that CPack sees every install rule.
include(GNUInstallDirs)

set(MIRELUNDA_DESKTOP_ID io.github.mirelunda.Mirelunda)
set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)

install(FILES ${packaging_dir}/${MIRELUNDA_DESKTOP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_dir}/${MIRELUNDA_DESKTOP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${packaging_dir}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
# The licences travel with the program: the code's, the art's and the fonts'.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/assets/README.md
              ${PROJECT_SOURCE_DIR}/assets/LICENSES/FluentEmoji-MIT.txt
              ${PROJECT_SOURCE_DIR}/assets/fonts/ComicNeue-OFL.txt
              ${PROJECT_SOURCE_DIR}/assets/fonts/LiberationSans-OFL.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME mirelunda)
set(CPACK_PACKAGE_VENDOR "The Mirelunda developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Educational game about healthy and unhealthy food")
set(CPACK_PACKAGE_DESCRIPTION "Goods fall down a kitchen picture and the player steers a \
basket with the keys B and N. Healthy food adds points, junk food, whisky and cigarettes take \
points away. The texts are in German with some Serbian. Pictures and fonts are built into the \
program.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_INSTALL_DIRECTORY mirelunda)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Mirelunda developers <mirelunda@users.noreply.github.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/mirelunda/mirelunda)
# The libraries come from the executable (dpkg-shlibdeps); they bring Qt's xcb platform and
# ico reader plugins (libqt6gui6). The fonts are built in, so no font package is needed.
# The sound libraries are opened only when the music starts, so dpkg-shlibdeps does not see
# them: they are recommended with the sound server, since without any of them the game runs
# and is silent.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libpulse0, libsndfile1, pulseaudio | pipewire-pulse")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xwayland")

set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES /\\.git/ /build/ /build-.*/ /tools/assets/node_modules/
    /tools/assets/work/)
include(CPack)
