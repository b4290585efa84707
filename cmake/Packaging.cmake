# Installation and the Debian package: both programs, the Jet reader they start (a helper, not a
# command: in lib/fenwara/), the desktop entry with its icon, the manual pages, the batch
# converter's bash completion, the README and the licence.
include(GNUInstallDirs)

if(TARGET fenwara-jet-reader)
  install(TARGETS fenwara-jet-reader RUNTIME DESTINATION lib/fenwara)
endif()
if(TARGET fenwara)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/fenwara.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/fenwara.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
endif()

install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/fenwara)

# Manual pages go compressed, as Debian keeps them; gzip -n leaves no time stamp in them.
set(_fenwara_man_pages)
foreach(_program fenwara fenwara-cli)
  if(TARGET ${_program})
    set(_page ${PROJECT_BINARY_DIR}/man/${_program}.1)
    add_custom_command(OUTPUT ${_page}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/man/${_program}.1 ${_page}
      COMMAND gzip -9nf ${_page}
      DEPENDS ${PROJECT_SOURCE_DIR}/packaging/man/${_program}.1 VERBATIM)
    list(APPEND _fenwara_man_pages ${_page}.gz)
  endif()
endforeach()
add_custom_target(fenwara_man_pages ALL DEPENDS ${_fenwara_man_pages})
install(FILES ${_fenwara_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(TARGET fenwara-cli)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/completion/fenwara-cli
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_NAME fenwara)
set(CPACK_PACKAGE_VENDOR "Fenwara")
set(CPACK_PACKAGE_CONTACT "Fenwara developers <fenwara@invalid.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Converter of TAVIR timetable databases into the Quorvex timetable communication")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# Shared libraries are found by dpkg-shlibdeps; the rest are run-time needs that no library
# link reveals: the Qt platform plugins and a font for the desktop program.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
