# Vector meshes: the mesh maker triangulates every source of data/meshes into gfx/ser/, drawing
# world-fixture sources from the world files the build writes into the data tree's lvl/ser/.
# Reruns only when a source, a world file or the tool changes.
include(${CMAKE_CURRENT_LIST_DIR}/worlds.cmake)
file(GLOB_RECURSE MARBELLOW_MESH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/meshes/*.mesh)
set(meshes_stamp ${PROJECT_BINARY_DIR}/stamps/meshes.stamp)
add_custom_command(OUTPUT ${meshes_stamp}
  COMMAND meshmaker ${PROJECT_SOURCE_DIR}/data/meshes ${MARBELLOW_DATA_DIR}/lvl/ser
          ${MARBELLOW_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${meshes_stamp}
  DEPENDS meshmaker ${MARBELLOW_MESH_SOURCES} ${MARBELLOW_WORLD_FILES}
  COMMENT "Triangulating meshes" VERBATIM)
add_custom_target(game_meshes DEPENDS ${meshes_stamp})
add_dependencies(game_meshes game_worlds)
add_dependencies(game_data game_meshes)
