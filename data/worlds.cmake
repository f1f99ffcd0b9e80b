# World files: every world script of tools/worlds/levels/ writes its world file into the data
# tree's "lvl/ser/" ("1.py" writes "1.ser"), so a new level is one script. A script reruns when it
# or the parts library changes. Included by the steps that read the world files, once.
include_guard(GLOBAL)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(WORLDS_TOOL ${PROJECT_SOURCE_DIR}/tools/worlds)
file(GLOB WORLD_SCRIPTS CONFIGURE_DEPENDS ${WORLDS_TOOL}/levels/*.py)
file(GLOB_RECURSE WORLD_LIBRARY CONFIGURE_DEPENDS ${WORLDS_TOOL}/kit/*.py)
file(GLOB WORLD_HELPERS CONFIGURE_DEPENDS ${WORLDS_TOOL}/*.py)

# Writes the world file of each script into `folder`; `outputs` names the list of files written.
function(marbellow_world_files outputs folder)
  set(written)
  foreach(script ${ARGN})
    get_filename_component(name ${script} NAME_WE)
    set(output ${folder}/${name}.ser)
    add_custom_command(OUTPUT ${output}
      COMMAND Python3::Interpreter -B ${WORLDS_TOOL}/generate.py ${script} ${folder}
      DEPENDS ${script} ${WORLD_LIBRARY} ${WORLD_HELPERS}
      COMMENT "Writing world file ${name}.ser" VERBATIM)
    list(APPEND written ${output})
  endforeach()
  set(${outputs} ${written} PARENT_SCOPE)
endfunction()

marbellow_world_files(MARBELLOW_WORLD_FILES ${MARBELLOW_DATA_DIR}/lvl/ser ${WORLD_SCRIPTS})
add_custom_target(game_worlds DEPENDS ${MARBELLOW_WORLD_FILES})
add_dependencies(game_data game_worlds)
