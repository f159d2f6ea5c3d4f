# Helpers shared by the project's CMake files.

# Compile flags for our own code (not for JUCE's modules).
function(vorl_project_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# The project's warnings for a target that compiles JUCE's own sources beside ours: JUCE's (its
# listed sources and the further ones named) compile without warnings, as they are JUCE's to mend.
function(vorl_project_warnings_beside_juce target)
    vorl_project_warnings(${target})
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "^${JUCE_MODULES_DIR}/")
    foreach(source IN LISTS sources ARGN)
        set_property(SOURCE ${source} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS -w)
    endforeach()
endfunction()

# The library's precompiled JUCE headers for a target built on it. GCC takes a precompiled header
# only where it was made with the same code model: the libraries are compiled for a shared object
# (-fPIC), so programs are too (instead of -fPIE), which costs them nothing measurable and saves
# each one precompiling the headers again. Windows has one code model for both.
function(vorl_reuse_precompiled_juce_headers target library)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE" AND NOT WIN32)
        target_compile_options(${target} PRIVATE -fPIC)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${library})
endfunction()

# For the test programs defined after it in the calling folder: compiled a few files at a time
# (unity builds). Compiled one by one, each file took longer over the shared headers and templates
# than over its own tests. A macro, so that the settings hold in the caller's scope.
macro(vorl_compile_tests_together)
    set(CMAKE_UNITY_BUILD ON)
    # Each file's own fixtures sit in an anonymous namespace; included into a unity file, GCC takes
    # the file for a header and warns about the test classes derived from them.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
    endif()
endmacro()

# For a cross-build's checks (tests/windows, tests/arm64): GoogleTest from Debian's source package,
# compiled for the target, and the engine tests built in the calling folder. A macro, so that the
# test settings hold in the caller's scope.
macro(vorl_add_cross_built_engine_tests)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

    vorl_compile_tests_together()
    include(GoogleTest)

    add_subdirectory(${PROJECT_SOURCE_DIR}/tests/support support)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tests/dsp dsp)
endmacro()

# Lets a plain executable or library use a JUCE static library built elsewhere in the
# project: it takes the library's include paths and definitions without compiling
# the JUCE modules a second time, and the library's precompiled JUCE headers.
function(vorl_use_juce_library target library)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
    target_link_libraries(${target} PRIVATE ${library})
    vorl_reuse_precompiled_juce_headers(${target} ${library})
    # The precompiled headers carry the library's symbol visibility.
    foreach(property CXX_VISIBILITY_PRESET VISIBILITY_INLINES_HIDDEN)
        get_target_property(value ${library} ${property})
        if(value)
            set_target_properties(${target} PROPERTIES ${property} ${value})
        endif()
    endforeach()
endfunction()

# A command-line program or library built on the plug-in's shared code.
function(vorl_add_juce_target kind name)
    if(kind STREQUAL "EXECUTABLE")
        add_executable(${name} ${ARGN})
    else()
        add_library(${name} STATIC ${ARGN})
    endif()
    vorl_use_juce_library(${name} VorlDelay)
    vorl_project_warnings(${name})
endfunction()

# Registers a GoogleTest program with CTest: one CTest test per case on the build machine, the
# whole program as one test when cross-compiled (each start under Wine costs seconds).
function(vorl_add_gtests target)
    if(CMAKE_CROSSCOMPILING)
        add_test(NAME ${target} COMMAND ${target})
    else()
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST ${ARGN})
    endif()
endfunction()

# Registers the named suites of a GoogleTest program as one CTest test each, all of a suite's cases
# in one process, and sets filter_var to the GoogleTest filter that leaves them out of the
# program's per-case tests. For suites of many cases, each of which started the program (and loaded
# the factory presets or the reference renders) in a process of its own, starting took more time
# than the cases. The suites start before the other tests: they are the longest.
function(vorl_add_gtest_suites target filter_var)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SUITES;PROPERTIES")
    set(suite_filters "")
    foreach(suite IN LISTS arg_SUITES)
        add_test(NAME ${suite} COMMAND ${target} --gtest_filter=${suite}.*)
        set_tests_properties(${suite} PROPERTIES COST 1000 ${arg_PROPERTIES})
        list(APPEND suite_filters "${suite}.*")
    endforeach()
    list(JOIN suite_filters ":" joined)
    set(${filter_var} "-${joined}" PARENT_SCOPE)
endfunction()

# The LV2 bundle the build makes and the folder holding it (the folder LV2_PATH names).
function(vorl_lv2_locations bundle_var folder_var)
    get_target_property(bundle VorlDelay_LV2 JUCE_PLUGIN_ARTEFACT_FILE)
    string(REGEX REPLACE "/[^/]*$" "" folder "${bundle}")
    set(${bundle_var} "${bundle}" PARENT_SCOPE)
    set(${folder_var} "${folder}" PARENT_SCOPE)
endfunction()
