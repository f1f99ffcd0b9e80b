# Locale tables: put into the data tree's "lang/" folder by the locale copier, which shapes the
# Arabic table into presentation forms and copies the others as they are.
file(GLOB LOCALE_TABLES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/lang/*.ser)
set(locale_outputs)
foreach(table ${LOCALE_TABLES})
  get_filename_component(name ${table} NAME)
  set(output ${MARBELLOW_DATA_DIR}/lang/${name})
  add_custom_command(OUTPUT ${output}
    COMMAND langcopy ${table} ${output}
    DEPENDS langcopy ${table} VERBATIM)
  list(APPEND locale_outputs ${output})
endforeach()
add_custom_target(game_locales DEPENDS ${locale_outputs})
add_dependencies(game_data game_locales)
