# The desktop files and the Debian package.
include(GNUInstallDirs)

# The command-line tool, where it is built, is named among what the package provides.
set(REGISTER_TOOL_BINARY "")
if(TARGET studentdat)
  set(REGISTER_TOOL_BINARY "\n    <binary>studentdat</binary>")
endif()
set(desktop_file ${CMAKE_CURRENT_LIST_DIR}/${REGISTER_APP_ID}.desktop)
set(metainfo_file ${CMAKE_CURRENT_BINARY_DIR}/${REGISTER_APP_ID}.metainfo.xml)
configure_file(${CMAKE_CURRENT_LIST_DIR}/metainfo.xml.in ${metainfo_file} @ONLY)
install(FILES ${desktop_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${metainfo_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/icons/hicolor
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/icons/${REGISTER_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The release date as the changelog writes it.
execute_process(COMMAND date -u -R -d ${REGISTER_RELEASE_DATE}
  OUTPUT_VARIABLE REGISTER_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE date_failed)
if(date_failed)
  message(FATAL_ERROR "date cannot read the release date ${REGISTER_RELEASE_DATE}")
endif()

# The manual page, and the copyright and changelog Debian wants beside each
# package's documentation. Both compressed; gzip -n keeps them free of time
# stamps, so the same sources make the same package.
function(register_configure_gzipped source output)
  configure_file(${source} ${output} @ONLY)
  execute_process(COMMAND gzip -9nf ${output} RESULT_VARIABLE gzip_failed)
  if(gzip_failed)
    message(FATAL_ERROR "gzip could not compress ${output}")
  endif()
endfunction()
set(man_pages StudentRegister)
if(TARGET studentdat)
  list(APPEND man_pages studentdat)
endif()
foreach(program ${man_pages})
  set(man_page ${CMAKE_CURRENT_BINARY_DIR}/${program}.1)
  register_configure_gzipped(${CMAKE_CURRENT_LIST_DIR}/${program}.1 ${man_page})
  install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog)
register_configure_gzipped(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${changelog})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${changelog}.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# The libraries come from the binaries; the window falls back to NanumGothic
# for its Korean texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-nanum)
