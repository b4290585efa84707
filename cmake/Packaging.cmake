# Installation and the Debian package: both programs, the Jet reader they start (a helper, not a
# command: in lib/fenwara/), the desktop entry with its icon, the licence.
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

install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/fenwara)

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
