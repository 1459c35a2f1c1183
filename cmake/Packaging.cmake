# SPDX-License-Identifier: MIT
# Installing like a desktop program, and the Debian package.
include(GNUInstallDirs)

install(TARGETS voske RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET juvtool)
    install(TARGETS juvtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # Loaded by juvtool for the commands that decode a song; found from the
    # program's folder (tools/juvtool/CMakeLists.txt).
    install(TARGETS voske_media_plugin LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/voske)
endif()

# The program finds its help (one file per language) and its translations in
# ../share/voske when installed.
set(VOSKE_HELP_FILE ${PROJECT_SOURCE_DIR}/resources/help/VOSKE.HLP)
if(EXISTS ${VOSKE_HELP_FILE})
    install(FILES ${VOSKE_HELP_FILE} ${PROJECT_SOURCE_DIR}/resources/help/VOSKE_en.HLP
            DESTINATION ${CMAKE_INSTALL_DATADIR}/voske)
else()
    # The shared data directory is also how the program knows it is installed.
    install(DIRECTORY DESTINATION ${CMAKE_INSTALL_DATADIR}/voske)
endif()

install(FILES packaging/${VOSKE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/voske-juv.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
foreach(size 16 32 48 64 128 256)
    install(FILES packaging/icons/voske-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME voske.png)
endforeach()
install(FILES packaging/icons/voske.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# AppStream data, so software centres list the program; the screenshot is the
# one kept in packaging/, as published on the home page.
set(VOSKE_SCREENSHOT_URL
    https://raw.githubusercontent.com/voske/voske/main/packaging/screenshot.png)
set(VOSKE_METAINFO ${CMAKE_BINARY_DIR}/packaging/${VOSKE_APP_ID}.metainfo.xml)
configure_file(packaging/${VOSKE_APP_ID}.metainfo.xml.in ${VOSKE_METAINFO} @ONLY)
install(FILES ${VOSKE_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

include(${CMAKE_CURRENT_LIST_DIR}/ManPages.cmake)
voske_man_page(voske "step chart editor for a four-panel dance game")
if(TARGET juvtool)
    voske_man_page(juvtool "batch work on QUIV step chart files")
endif()
add_custom_target(manpages ALL DEPENDS ${VOSKE_MAN_PAGES})

# What Debian puts beside every package: licence, changelog, README.
set(VOSKE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/voske)
set(VOSKE_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(
    OUTPUT ${VOSKE_CHANGELOG}
    COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${VOSKE_CHANGELOG}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
    COMMENT "Compressing the changelog")
add_custom_target(changelog ALL DEPENDS ${VOSKE_CHANGELOG})
install(FILES packaging/copyright ${VOSKE_CHANGELOG} DESTINATION ${VOSKE_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME voske)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "QUIV Step Editor developers")
set(CPACK_PACKAGE_CONTACT
    "QUIV Step Editor developers <maintainers@users.noreply.c-seed-7a5e9ba4.example>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/StripNotes.cmake)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VOSKE_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "step chart editor for a four-panel dance game
QUIV Step Editor is for the people who make step charts for a four-panel
dance game: bars 1 to 999, sixteen rows a bar, the panels Left, Back, Front
and Right, for one player or two. It saves the plain-text .JUV chart files
that the QUIV simulator plays.

Bars are entered on a grid, rotated, mirrored, slid, copied and compressed;
the song information and combo statistics are at hand, and skins change its
look. The command-line tool juvtool does the same work on many charts at
once. The interface is Japanese.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the library scan cannot see them. Songs are decoded
# by GStreamer's plugins: plugins-base reads Ogg Vorbis, plugins-good WAV,
# FLAC and MP3.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-image-formats-plugins, qt6-translations-l10n, libqt6multimedia6, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
# Japanese text shows in whichever CJK font is there; one of these is enough.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-noto-cjk | fonts-ipafont-gothic | fonts-vlgothic | fonts-takao-gothic")
include(CPack)
