# World files: the committed maps of data/lvl/ser, copied as they are into the data tree's
# "lvl/ser/" folder.
file(GLOB WORLD_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/lvl/ser/*.ser)
set(world_outputs)
foreach(world ${WORLD_FILES})
  get_filename_component(name ${world} NAME)
  set(output ${MARBELLOW_DATA_DIR}/lvl/ser/${name})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${world} ${output}
    DEPENDS ${world} VERBATIM)
  list(APPEND world_outputs ${output})
endforeach()
add_custom_target(game_worlds DEPENDS ${world_outputs})
add_dependencies(game_data game_worlds)
