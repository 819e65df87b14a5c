# Shared build rules: warnings, sanitizers, and the two helpers every folder uses to declare its
# library and its test program, so that adding a source file needs no edit of any CMakeLists.

set(LUMORA_WARNINGS -Wall -Wextra -Werror -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers)
# GCC 12 reports -Wrestrict false positives inside std::string at -O3 (GCC bug 105329); the warning stays on
# for every other compiler.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND LUMORA_WARNINGS -Wno-restrict)
endif()
if(LUMORA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
# The fuzz build instruments every library for libFuzzer's coverage as well; only the fuzz targets link its
# driver (tests/fuzz).
if(LUMORA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "LUMORA_FUZZ needs clang (libFuzzer): configure with CC=clang CXX=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# The stb headers live in /usr/include/stb on Debian; taken as system headers so their warnings stay theirs.
find_path(LUMORA_STB_DIR stb_image.h PATHS /usr/include/stb NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

# lumora_library(NAME DIR [DEPS ...] [SYSTEM_INCLUDES ...])
# A static library of every .cpp directly in DIR (relative to the source root). Headers are included by
# their path from the source root: #include "platform/store/Store.h".
function(lumora_library name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS;SYSTEM_INCLUDES;EXTRA_SOURCES" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${ARG_DIR}/*.cpp" "${PROJECT_SOURCE_DIR}/${ARG_DIR}/*.c")
    list(APPEND srcs ${ARG_EXTRA_SOURCES})
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    if(ARG_SYSTEM_INCLUDES)
        target_include_directories(${name} SYSTEM PUBLIC ${ARG_SYSTEM_INCLUDES})
    endif()
    target_compile_options(${name} PRIVATE ${LUMORA_WARNINGS})
    if(ARG_DEPS)
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    endif()
endfunction()

# lumora_test(NAME DIR [LIBS ...])
# One GoogleTest program of every .cpp in tests/DIR, registered with CTest test by test.
function(lumora_test name)
    cmake_parse_arguments(ARG "" "DIR" "LIBS;PROPERTIES" ${ARGN})
    find_package(GTest REQUIRED)
    include(GoogleTest)
    file(GLOB srcs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${ARG_DIR}/*.cpp")
    if(NOT srcs)
        return()
    endif()
    add_executable(${name} ${srcs})
    target_compile_options(${name} PRIVATE ${LUMORA_WARNINGS})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE
        LUMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        LUMORA_ASSETS_DIR="${LUMORA_ASSETS_OUT}"
        LUMORA_BINARY_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ${ARG_PROPERTIES})
endfunction()
