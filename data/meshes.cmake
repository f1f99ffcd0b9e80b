# Vector meshes: the mesh maker triangulates every source of data/meshes into gfx/ser/, drawing
# world-fixture sources from the world files of data/lvl/ser/.
# Reruns only when a source, a world file or the tool changes.
file(GLOB_RECURSE MARBELLOW_MESH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/meshes/*.mesh)
file(GLOB MARBELLOW_MESH_WORLDS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/lvl/ser/*.ser)
set(meshes_stamp ${PROJECT_BINARY_DIR}/stamps/meshes.stamp)
add_custom_command(OUTPUT ${meshes_stamp}
  COMMAND meshmaker ${PROJECT_SOURCE_DIR}/data/meshes ${PROJECT_SOURCE_DIR}/data/lvl/ser
          ${MARBELLOW_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${meshes_stamp}
  DEPENDS meshmaker ${MARBELLOW_MESH_SOURCES} ${MARBELLOW_MESH_WORLDS}
  COMMENT "Triangulating meshes" VERBATIM)
add_custom_target(game_meshes DEPENDS ${meshes_stamp})
add_dependencies(game_data game_meshes)
