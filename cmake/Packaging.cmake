# Installation and the Debian package: both programs, the Jet reader they start from their own
# folder, the desktop entry with its icon.
include(GNUInstallDirs)

if(TARGET fenwara-jet-reader)
  install(TARGETS fenwara-jet-reader RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET fenwara)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/fenwara.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/fenwara.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
endif()

set(CPACK_GENERATOR DEB)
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
