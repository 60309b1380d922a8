# How every target of ours is built. Warnings are for our own code only, so they are private to
# each target; sanitizer flags must reach everything that links our code, so they travel with the
# lowest library to every program and test.

add_library(rvk48_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(rvk48_warnings INTERFACE -Wall -Wextra -Wpedantic)
endif()

add_library(rvk48_sanitize INTERFACE)
if(RVK48_SANITIZE)
    target_compile_options(rvk48_sanitize INTERFACE -fsanitize=${RVK48_SANITIZE}
                                                    -fno-omit-frame-pointer)
    target_link_options(rvk48_sanitize INTERFACE -fsanitize=${RVK48_SANITIZE})
    if(RVK48_SANITIZE MATCHES "undefined")
        target_compile_options(rvk48_sanitize INTERFACE -fno-sanitize-recover=undefined)
    endif()
endif()

# One folder of src/, one static library. Sources are listed by the folder's CMakeLists; the
# automatic moc step is made to depend on them, otherwise a header added to an existing build
# folder is never run through moc and the link fails.
#   rvk48_folder_library(NAME SOURCES a.cpp a.h ... DEPENDS lib ...)
function(rvk48_folder_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE rvk48_warnings)
    set_property(TARGET ${name} PROPERTY AUTOGEN_TARGET_DEPENDS ${ARG_SOURCES})
endfunction()
