# Backglass clips: the clip maker draws and encodes every clip into the data tree's
# "gfx/video/". Reruns only when the tool changes.
set(videos_stamp ${PROJECT_BINARY_DIR}/stamps/videos.stamp)
add_custom_command(OUTPUT ${videos_stamp}
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0
    $<TARGET_FILE:videomaker> ${MARBELLOW_DATA_DIR}/fonts ${MARBELLOW_DATA_DIR}/gfx/video
  COMMAND ${CMAKE_COMMAND} -E touch ${videos_stamp}
  DEPENDS videomaker ${MARBELLOW_DATA_DIR}/fonts/NotoSans-Bold.ttf
  COMMENT "Making backglass clips" VERBATIM)
add_custom_target(game_videos DEPENDS ${videos_stamp})
add_dependencies(game_data game_videos)
