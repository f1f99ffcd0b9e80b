# Raster images: the image maker renders every description of data/images into the three
# pixels-per-metre sets and gfx/static/. Reruns only when a description or the tool changes.
file(GLOB_RECURSE MARBELLOW_IMAGE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/images/*.img)
set(images_stamp ${PROJECT_BINARY_DIR}/stamps/images.stamp)
add_custom_command(OUTPUT ${images_stamp}
  COMMAND imagemaker ${PROJECT_SOURCE_DIR}/data/images ${MARBELLOW_DATA_DIR} ${MARBELLOW_DATA_DIR}/fonts
  COMMAND ${CMAKE_COMMAND} -E touch ${images_stamp}
  DEPENDS imagemaker ${MARBELLOW_IMAGE_SOURCES} ${MARBELLOW_DATA_DIR}/fonts/NotoSans-Bold.ttf
  COMMENT "Rendering images" VERBATIM)
add_custom_target(game_images DEPENDS ${images_stamp})
add_dependencies(game_data game_images)
