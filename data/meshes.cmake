# Vector meshes: the mesh maker triangulates every source of data/meshes into gfx/ser/.
# Reruns only when a source or the tool changes.
file(GLOB_RECURSE MARBELLOW_MESH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/meshes/*.mesh)
set(meshes_stamp ${PROJECT_BINARY_DIR}/stamps/meshes.stamp)
add_custom_command(OUTPUT ${meshes_stamp}
  COMMAND meshmaker ${PROJECT_SOURCE_DIR}/data/meshes ${MARBELLOW_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${meshes_stamp}
  DEPENDS meshmaker ${MARBELLOW_MESH_SOURCES}
  COMMENT "Triangulating meshes" VERBATIM)
add_custom_target(game_meshes DEPENDS ${meshes_stamp})
add_dependencies(game_data game_meshes)
