# Fonts of the game, copied from the Debian font packages under the names the game loads.
# The CJK face is a collection (.ttc); FreeType opens it through the .otf name all the same.
set(MARBELLOW_FONT_SOURCES
  /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf NotoSans-Bold.ttf
  /usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf NotoSansArabic-Bold.ttf
  /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc NotoSansCJK-Bold.otf
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf Hyperspace-Bold.otf)

set(font_outputs)
list(LENGTH MARBELLOW_FONT_SOURCES font_count)
math(EXPR font_last "${font_count} - 1")
foreach(i RANGE 0 ${font_last} 2)
  math(EXPR j "${i} + 1")
  list(GET MARBELLOW_FONT_SOURCES ${i} source)
  list(GET MARBELLOW_FONT_SOURCES ${j} name)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "font missing: ${source} (run scripts/setup.sh)")
  endif()
  set(output ${MARBELLOW_DATA_DIR}/fonts/${name})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MARBELLOW_DATA_DIR}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
    DEPENDS ${source} VERBATIM)
  list(APPEND font_outputs ${output})
endforeach()
add_custom_target(game_fonts DEPENDS ${font_outputs})
add_dependencies(game_data game_fonts)
