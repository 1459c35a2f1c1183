# Installing like a desktop program, and the Debian package.
include(GNUInstallDirs)

install(TARGETS voske RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET juvtool)
    install(TARGETS juvtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The program finds its help in ../share/voske when installed.
set(VOSKE_HELP_FILE ${PROJECT_SOURCE_DIR}/resources/help/VOSKE.HLP)
if(EXISTS ${VOSKE_HELP_FILE})
    install(FILES ${VOSKE_HELP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/voske)
else()
    # The shared data directory is also how the program knows it is installed.
    install(DIRECTORY DESTINATION ${CMAKE_INSTALL_DATADIR}/voske)
endif()

install(FILES packaging/voske.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/voske-juv.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
foreach(size 16 32 48 64 128 256)
    install(FILES packaging/icons/voske-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME voske.png)
endforeach()
install(FILES packaging/icons/voske.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME voske)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "QUIV Step Editor developers")
set(CPACK_PACKAGE_CONTACT "QUIV Step Editor developers <voske@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Step chart editor for a four-panel dance game")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the library scan cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-image-formats-plugins, qt6-translations-l10n, fonts-noto-cjk, shared-mime-info, desktop-file-utils")
include(CPack)
