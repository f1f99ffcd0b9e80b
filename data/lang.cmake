# Locale tables: copied as they are into the data tree's "lang/" folder.
file(GLOB LOCALE_TABLES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/lang/*.ser)
set(locale_outputs)
foreach(table ${LOCALE_TABLES})
  get_filename_component(name ${table} NAME)
  set(output ${MARBELLOW_DATA_DIR}/lang/${name})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MARBELLOW_DATA_DIR}/lang
    COMMAND ${CMAKE_COMMAND} -E copy ${table} ${output}
    DEPENDS ${table} VERBATIM)
  list(APPEND locale_outputs ${output})
endforeach()
add_custom_target(game_locales DEPENDS ${locale_outputs})
add_dependencies(game_data game_locales)
