# Where an installation puts the program (GNU layout: bin/, share/rvk48/, share/man/, ...) and
# how cpack turns it into a Debian package. An installed program finds its language files and
# help in share/rvk48 and keeps its settings in the user's configuration folder.

# A umask such as 002 would otherwise make group-writable folders in the package.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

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

# Installed compressed, as Debian wants them (man reads them so everywhere gzip exists); -n keeps
# the name and time out of the header, so the same page always gives the same bytes. The plain
# pages stay in man/ for `man -l`.
find_program(RVK48_GZIP gzip)
function(rvk48_install_gzipped file destination)
    if(RVK48_GZIP)
        execute_process(COMMAND ${RVK48_GZIP} -9nc ${file} OUTPUT_FILE ${file}.gz
                        COMMAND_ERROR_IS_FATAL ANY)
        set(file ${file}.gz)
    endif()
    install(FILES ${file} DESTINATION ${destination})
endfunction()

set(RVK48_MAN_PAGES rvk48.1 rvk48ctl.1)
if(TARGET rvk48-radio-sim)
    list(APPEND RVK48_MAN_PAGES rvk48-radio-sim.1)
endif()
foreach(page ${RVK48_MAN_PAGES})
    rvk48_install_gzipped(${CMAKE_BINARY_DIR}/man/${page} ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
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
    # Every Debian package carries its copyright and changelog in share/doc/<package>.
    install(FILES ${linux}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
    configure_file(${linux}/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
    rvk48_install_gzipped(${CMAKE_BINARY_DIR}/changelog ${CMAKE_INSTALL_DOCDIR})
endif()

# cpack -G DEB: a package for /usr that needs only Debian's Qt 6 runtime packages.
set(CPACK_PACKAGE_NAME rvk48)
set(CPACK_PACKAGE_VENDOR "RVK-48 developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming tool for RVK-48 handheld radios")
# Debian shows the long description as written: lines under 80 columns, paragraphs parted by an
# empty line.
set(CPACK_PACKAGE_DESCRIPTION "\
Reads the memory of RVK-48 handheld two-way radios (UHF R451, VHF R151)
over a serial programming cable, edits the sixteen channels, the function
settings and the embedded message in a grid that checks frequencies and
tones, writes them back into the radio and keeps them in data files. It
prints the channel list and exports it as PDF or channel CSV, in English or
Chinese.

Includes rvk48ctl, a command-line companion that does the same work from a
shell (several radios at once, JSON and CSV in and out), and
rvk48-radio-sim, a virtual radio on a pseudo-terminal to try both without a
cable.")

# The maintainer field is the packager's: Debian's usual DEBFULLNAME and DEBEMAIL when both are
# set, otherwise the project's address; releases and CI pass RVK48_MAINTAINER.
set(RVK48_MAINTAINER_FORM "^[^<>@]*[^<>@ ] <[^<>@ ]+@[^<>@ ]+\\.[^<>@ ]+>$")
set(default_maintainer "RVK-48 developers <packages@rvk48.org>")
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL}
   AND "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>" MATCHES "${RVK48_MAINTAINER_FORM}")
    set(default_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
set(RVK48_MAINTAINER "${default_maintainer}" CACHE STRING
    "Maintainer of the Debian package, as \"Name <user@example.org>\"")
if(NOT RVK48_MAINTAINER MATCHES "${RVK48_MAINTAINER_FORM}")
    message(FATAL_ERROR "RVK48_MAINTAINER must read \"Name <user@host.domain>\", "
                        "not \"${RVK48_MAINTAINER}\"")
endif()
set(CPACK_PACKAGE_CONTACT "${RVK48_MAINTAINER}")

set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the programs link come from dpkg-shlibdeps; Qt's platform plugins are loaded at
# run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# bash-completion loads rvk48ctl's completion; xdg-open opens the help pages in a browser; the
# fonts draw the Chinese texts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion, xdg-utils, fonts-wqy-microhei")
include(CPack)
