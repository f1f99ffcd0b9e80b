# Shaders: copied into gfx/shaders/, where the loader builds every file it finds.
file(GLOB MARBELLOW_SHADER_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/shaders/*.glsl)
set(shader_outputs)
foreach(source ${MARBELLOW_SHADER_SOURCES})
  get_filename_component(name ${source} NAME)
  set(output ${MARBELLOW_DATA_DIR}/gfx/shaders/${name})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MARBELLOW_DATA_DIR}/gfx/shaders
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
    DEPENDS ${source} VERBATIM)
  list(APPEND shader_outputs ${output})
endforeach()
add_custom_target(game_shaders DEPENDS ${shader_outputs})
add_dependencies(game_data game_shaders)
