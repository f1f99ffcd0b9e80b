# Sound effects and music loops, synthesised from the recipes of data/sounds/ by tools/synth.
# Re-runs only when a recipe, the loudness targets, the loop table or the synthesiser changes.
file(GLOB SOUND_RECIPES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/data/sounds/sfx/*.sound
  ${PROJECT_SOURCE_DIR}/data/sounds/loops/*.sound)
set(SOUNDS_STAMP ${PROJECT_BINARY_DIR}/sounds.stamp)
add_custom_command(
  OUTPUT ${SOUNDS_STAMP}
  COMMAND synth ${PROJECT_SOURCE_DIR}/data/sounds ${PROJECT_SOURCE_DIR}/data/loops.txt
    ${MARBELLOW_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${SOUNDS_STAMP}
  DEPENDS synth ${SOUND_RECIPES} ${PROJECT_SOURCE_DIR}/data/sounds/loudness.txt
    ${PROJECT_SOURCE_DIR}/data/loops.txt
  COMMENT "Synthesising sound effects and music loops"
  VERBATIM)
add_custom_target(game_sounds DEPENDS ${SOUNDS_STAMP})
add_dependencies(game_data game_sounds)
