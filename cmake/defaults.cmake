# Per-target build settings. Applied per target rather than globally so that a
# target loaded into a foreign process (the JNI library inside a JVM) can opt
# out of the sanitizer runtime.

set(MANDAP_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)
# The same warning under each compiler's name (clang builds the fuzz targets).
# Clang also warns of an init(args) beside the inherited init(), which is how
# the engine's nodes are made.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    list(APPEND MANDAP_WARNINGS -Wshadow-uncaptured-local -Wno-overloaded-virtual)
else()
    list(APPEND MANDAP_WARNINGS -Wshadow=local)
endif()
if(MANDAP_WERROR)
    list(APPEND MANDAP_WARNINGS -Werror)
endif()

set(MANDAP_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
# The fuzz build gives libFuzzer its coverage counters in every library it links.
if(MANDAP_FUZZ)
    list(APPEND MANDAP_SANITIZER_FLAGS -fsanitize=fuzzer-no-link)
endif()

# mandap_defaults(<target> [NO_SANITIZE])
function(mandap_defaults target)
    cmake_parse_arguments(ARG "NO_SANITIZE" "" "" ${ARGN})
    target_compile_options(${target} PRIVATE ${MANDAP_WARNINGS})
    if(MANDAP_SANITIZE AND NOT ARG_NO_SANITIZE)
        target_compile_options(${target} PRIVATE ${MANDAP_SANITIZER_FLAGS})
        target_link_options(${target} PRIVATE ${MANDAP_SANITIZER_FLAGS})
    endif()
endfunction()

# Sources of a folder, picked up without listing them so that new files need no
# CMake edit.
function(mandap_sources out)
    set(result)
    foreach(dir ${ARGN})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND result ${found})
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# mandap_link_check(<library>): a shared object holding every object file of
# the layer's library, linked with no undefined symbol allowed, so a layer that
# calls into a layer above it (which it does not link) fails the build.
# The fuzz build skips it: clang leaves the sanitizer runtime out of shared
# objects, so every one would fail, and the dev build checks the layers.
function(mandap_link_check library)
    if(MANDAP_FUZZ)
        return()
    endif()
    set(empty ${CMAKE_BINARY_DIR}/link_check_empty.cpp)
    if(NOT EXISTS ${empty})
        file(WRITE ${empty} "// Nothing: the objects come from the library under check.\n")
    endif()
    add_library(${library}_link_check SHARED ${empty})
    target_link_libraries(${library}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
    target_link_options(${library}_link_check PRIVATE -Wl,--no-undefined)
    mandap_defaults(${library}_link_check)
endfunction()

# mandap_own_headers(<target> <PUBLIC|PRIVATE|INTERFACE> <folder>...): the
# target's include folder is one of its own in the build tree holding only
# these folders of the project (as links to them), so "engine/core/log.h"
# resolves for a target that links the core and for no other. The project's
# root is on no target's include path.
set(MANDAP_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)
function(mandap_own_headers target scope)
    set(root ${MANDAP_INCLUDE_ROOT}/${target})
    foreach(folder ${ARGN})
        if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${folder})
            message(FATAL_ERROR "mandap_own_headers(${target}): no folder ${folder}")
        endif()
        get_filename_component(parent ${root}/${folder} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(REMOVE ${root}/${folder})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endforeach()
    target_include_directories(${target} ${scope} ${root})
endfunction()
