# JUCE's modules are CMake interface libraries: every target that links one compiles the module's
# source again, together with all the modules it depends on. The plug-in and the plug-in host each
# did so, which made every build compile the GUI and core modules twice. Here the modules that do
# not depend on whether the code is a plug-in or a host are compiled once, into vorl_juce_common;
# the plug-in (target VorlDelay) and the host (vorl_plugin_host) each compile only
# juce_audio_processors (and the plug-in juce_audio_utils) with their own settings.

# The modules whose compiled code is the same for the plug-in and the host.
set(VORL_JUCE_COMMON_MODULES
    juce_core juce_events juce_data_structures juce_graphics juce_gui_basics juce_gui_extra
    juce_audio_basics juce_audio_formats juce_audio_devices)
set(VORL_JUCE_ALL_MODULES ${VORL_JUCE_COMMON_MODULES} juce_audio_processors juce_audio_utils)

# JUCE's own sources: the project's precompiled header must not be forced in front of their
# configuration macros, nor another file's code.
function(vorl_compile_juce_sources_alone target)
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Adds the named modules' own sources to target, with their include paths, definitions and
# system libraries, but not the modules they depend on (which come from vorl_juce_common).
function(vorl_add_juce_module_sources target)
    foreach(module IN LISTS ARGN)
        get_target_property(sources juce::${module} INTERFACE_SOURCES)
        target_sources(${target} PRIVATE ${sources})
        vorl_compile_juce_sources_alone(${target} ${sources})
        target_include_directories(${target} PUBLIC $<TARGET_PROPERTY:juce::${module},INTERFACE_INCLUDE_DIRECTORIES>)
        target_compile_definitions(${target} PUBLIC $<TARGET_PROPERTY:juce::${module},INTERFACE_COMPILE_DEFINITIONS>)
        target_compile_features(${target} PUBLIC cxx_std_17)
        get_target_property(links juce::${module} INTERFACE_LINK_LIBRARIES)
        foreach(link IN LISTS links)
            string(REGEX REPLACE "^juce::" "" bare "${link}")
            if(link AND NOT bare IN_LIST VORL_JUCE_ALL_MODULES)
                target_link_libraries(${target} PUBLIC ${link})
            endif()
        endforeach()
    endforeach()
endfunction()

# The common modules, compiled with all of the plug-in's settings (as they were inside it), so the
# shipped plug-in is built from the same code as before. The settings that name the plug-in stay
# private to this library: the host's own code never sees them.
function(vorl_add_juce_common_library plugin_target)
    add_library(vorl_juce_common STATIC)
    vorl_add_juce_module_sources(vorl_juce_common ${VORL_JUCE_COMMON_MODULES})
    target_compile_definitions(vorl_juce_common
        PRIVATE $<TARGET_PROPERTY:${plugin_target},COMPILE_DEFINITIONS>
        PUBLIC ${VORL_JUCE_SHARED_DEFINITIONS})
    set_target_properties(vorl_juce_common PROPERTIES
        POSITION_INDEPENDENT_CODE TRUE
        VISIBILITY_INLINES_HIDDEN TRUE
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden)
    target_link_libraries(vorl_juce_common
        PRIVATE vorl_juce_system_libs
        PUBLIC juce::juce_recommended_config_flags)
endfunction()
