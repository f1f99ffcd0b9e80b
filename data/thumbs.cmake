# Level thumbnails: the thumbnail maker starts the game over the data tree, checks every level
# definition against it and the loop table, and draws every numbered level and mini-game into
# gfx/png/<ppm>/thumbs/. It needs the finished tree, so it is ordered after
# every other data step; it reruns when the tool (and so the game), a level, a world file or the
# art the levels draw changes.
include(${CMAKE_CURRENT_LIST_DIR}/worlds.cmake)
file(GLOB_RECURSE THUMB_LEVELS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/lvl/*.cpp)
file(GLOB_RECURSE THUMB_ART CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/data/meshes/*.mesh ${PROJECT_SOURCE_DIR}/data/images/*.img)
set(thumbs_stamp ${PROJECT_BINARY_DIR}/stamps/thumbs.stamp)
add_custom_command(OUTPUT ${thumbs_stamp}
  # In a sanitizer build the GL driver's own leaks at exit would fail the data step; the game code
  # the tool runs is leak-checked by the test suite.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:thumbs> ${MARBELLOW_DATA_DIR}
    ${PROJECT_SOURCE_DIR}/data/loops.txt
  COMMAND ${CMAKE_COMMAND} -E touch ${thumbs_stamp}
  DEPENDS thumbs ${PROJECT_SOURCE_DIR}/data/loops.txt ${MARBELLOW_WORLD_FILES} ${THUMB_LEVELS} ${THUMB_ART}
  COMMENT "Rendering level thumbnails" VERBATIM)
add_custom_target(game_thumbs DEPENDS ${thumbs_stamp})
add_dependencies(game_thumbs game_worlds)

# Deferred to the end of the top folder, when every data step has joined game_data.
function(marbellow_order_thumbs)
  get_property(steps TARGET game_data PROPERTY MANUALLY_ADDED_DEPENDENCIES)
  add_dependencies(game_thumbs ${steps})
  add_dependencies(game_data game_thumbs)
endfunction()
cmake_language(DEFER CALL marbellow_order_thumbs)
