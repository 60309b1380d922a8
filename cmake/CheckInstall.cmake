# Installs the build into a temporary prefix and checks that every file is in place and that the
# installed tools find their files there: run as
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DWITH_CHM=ON|OFF [-DGZ=.gz] [-DDEBIAN_DOCS=ON]
#         -P CheckInstall.cmake
# GZ is the suffix of the compressed files (empty where there is no gzip); DEBIAN_DOCS asks for
# the copyright and changelog that a Debian package carries.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/usr)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
    bin/rvk48 bin/rvk48ctl bin/rvk48-radio-sim
    share/rvk48/English.Ini share/rvk48/Chinese.Ini share/rvk48/SysInfo.Ini
    share/rvk48/help/en/index.html share/rvk48/help/zh/index.html
    share/man/man1/rvk48.1${GZ} share/man/man1/rvk48ctl.1${GZ}
    share/man/man1/rvk48-radio-sim.1${GZ}
    share/bash-completion/completions/rvk48ctl
    share/applications/org.rvk48.rvk48.desktop
    share/mime/packages/org.rvk48.rvk48.xml
    share/metainfo/org.rvk48.rvk48.metainfo.xml
    share/icons/hicolor/scalable/apps/rvk48.svg
    share/icons/hicolor/48x48/apps/rvk48.png
    share/icons/hicolor/256x256/apps/rvk48.png)
if(WITH_CHM)
    list(APPEND expected share/rvk48/QZ_English.chm share/rvk48/QZ_Chinese.chm)
endif()
if(DEBIAN_DOCS)
    list(APPEND expected share/doc/rvk48/copyright share/doc/rvk48/changelog${GZ})
endif()
set(missing "")
foreach(path ${expected})
    if(NOT EXISTS ${prefix}/${path})
        list(APPEND missing ${path})
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "not installed: ${missing}")
endif()
# Nothing of the build's own (tests, settings written by a run) leaks into the installation.
file(GLOB extra RELATIVE ${prefix}/bin ${prefix}/bin/*)
if(NOT extra STREQUAL "rvk48;rvk48-radio-sim;rvk48ctl")
    message(FATAL_ERROR "unexpected files in bin/: ${extra}")
endif()
# A gzip header with a time stamp makes every build's package differ (and lintian complain).
file(GLOB_RECURSE gzipped ${prefix}/*.gz)
foreach(path ${gzipped})
    file(READ ${path} header LIMIT 10 HEX)
    string(SUBSTRING "${header}" 8 8 stamp)
    if(NOT stamp STREQUAL "00000000")
        message(FATAL_ERROR "time stamp in the gzip header of ${path}")
    endif()
endforeach()
file(READ ${prefix}/share/metainfo/org.rvk48.rvk48.metainfo.xml metainfo)
if(metainfo MATCHES "@PROJECT_VERSION@")
    message(FATAL_ERROR "metainfo still holds a placeholder")
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
    execute_process(COMMAND ${APPSTREAMCLI} validate --no-net
                            ${prefix}/share/metainfo/org.rvk48.rvk48.metainfo.xml
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "metainfo does not validate: ${out}")
    endif()
endif()

# The installed tool runs with a fresh home: it reads its files from share/rvk48 and starts the
# user's settings from the installed default, writing nothing beside itself.
set(home ${WORK_DIR}/home)
file(MAKE_DIRECTORY ${home})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env HOME=${home} XDG_CONFIG_HOME=${home}/.config
            ${prefix}/bin/rvk48ctl new ${WORK_DIR}/blank.dat
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT EXISTS ${WORK_DIR}/blank.dat)
    message(FATAL_ERROR "installed rvk48ctl failed (${result}): ${out}${err}")
endif()
if(NOT EXISTS ${home}/.config/rvk48/SysInfo.Ini)
    message(FATAL_ERROR "the user's settings were not started from the installed default")
endif()
if(EXISTS ${prefix}/bin/SysInfo.Ini)
    message(FATAL_ERROR "settings were written beside the installed program")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "installation complete")
