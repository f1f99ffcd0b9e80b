# The credits text: copied into the data tree as it is; the credits screen reads it at the end.
set(credits_source ${PROJECT_SOURCE_DIR}/data/credits.txt)
set(credits_output ${MARBELLOW_DATA_DIR}/credits.txt)
add_custom_command(OUTPUT ${credits_output}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MARBELLOW_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${credits_source} ${credits_output}
  DEPENDS ${credits_source} VERBATIM)
add_custom_target(game_credits DEPENDS ${credits_output})
add_dependencies(game_data game_credits)
