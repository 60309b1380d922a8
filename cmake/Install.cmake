# Where an installation puts the program (GNU layout: bin/, share/rvk48/, share/man/, ...) and
# how cpack turns it into a Debian package. An installed program finds its language files and
# help in share/rvk48 and keeps its settings in the user's configuration folder.

# On macOS the window program is an application bundle, installed at the top of the prefix.
install(TARGETS rvk48 rvk48ctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} BUNDLE DESTINATION .)
if(TARGET rvk48-radio-sim)
    install(TARGETS rvk48-radio-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

file(GLOB RVK48_INI_FILES ${PROJECT_SOURCE_DIR}/resources/*.Ini)
# SysInfo.Ini among them is the default that each user's own settings file starts from.
install(FILES ${RVK48_INI_FILES} DESTINATION ${RVK48_INSTALL_DATADIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/help/ DESTINATION ${RVK48_INSTALL_DATADIR}/help
        FILES_MATCHING PATTERN "*.html" PATTERN "*.png" PATTERN "*.css")
if(RVK48_CHM_FILES)
    install(FILES ${RVK48_CHM_FILES} DESTINATION ${RVK48_INSTALL_DATADIR})
endif()

install(FILES ${CMAKE_BINARY_DIR}/man/rvk48ctl.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(TARGET rvk48-radio-sim)
    install(FILES ${CMAKE_BINARY_DIR}/man/rvk48-radio-sim.1
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/tools/completion/rvk48ctl.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME rvk48ctl)

if(UNIX AND NOT APPLE)
    set(RVK48_APP_ID org.rvk48.rvk48)
    set(linux ${PROJECT_SOURCE_DIR}/resources/linux)
    set(icons ${PROJECT_SOURCE_DIR}/resources/icons)
    install(FILES ${linux}/${RVK48_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    # The data files' type, named in the desktop entry; the system's triggers rebuild the cache.
    install(FILES ${linux}/${RVK48_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
    configure_file(${linux}/${RVK48_APP_ID}.metainfo.xml
                   ${CMAKE_BINARY_DIR}/${RVK48_APP_ID}.metainfo.xml @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/${RVK48_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${icons}/rvk48.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    foreach(size 48 128 256)
        install(FILES ${icons}/rvk48-${size}.png RENAME rvk48.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
endif()

# cpack -G DEB: a package for /usr that needs only Debian's Qt 6 runtime packages.
set(CPACK_PACKAGE_NAME rvk48)
set(CPACK_PACKAGE_VENDOR "RVK-48 developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming tool for RVK-48 handheld radios")
set(CPACK_PACKAGE_DESCRIPTION
    "Reads the memory of RVK-48 handheld two-way radios over a serial programming cable, \
edits the channels, function settings and embedded message, writes them back and keeps them \
in data files. Includes the command-line companion rvk48ctl and a virtual radio.")
set(CPACK_PACKAGE_CONTACT "RVK-48 developers <rvk48@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
# The libraries the programs link come from dpkg-shlibdeps; Qt's platform plugins are loaded at
# run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# xdg-open shows the help pages; the fonts draw the Chinese texts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-wqy-microhei")
include(CPack)
