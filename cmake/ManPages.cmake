# Manual pages, made at build time from each program's own --help and
# --version, compressed as Debian installs them. The pages of every program
# are listed in VOSKE_MAN_PAGES, each installed in section 1.
include(GNUInstallDirs)
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)
set(VOSKE_MAN_PAGES)
function(voske_man_page target description)
    set(dir ${CMAKE_BINARY_DIR}/man)
    set(page ${dir}/${target}.1)
    add_custom_command(
        OUTPUT ${page}.gz
        # Ninja makes an output's folder itself; Makefiles do not.
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        # A sanitized build runs the program too; its leak report is not the page.
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
                ${HELP2MAN} --no-info --no-discard-stderr --locale=C.UTF-8 --section=1
                --name=${description}
                --output=${page} $<TARGET_FILE:${target}>
        COMMAND ${GZIP} -9nf ${page}
        DEPENDS ${target}
        COMMENT "Making the manual page of ${target}"
        VERBATIM)
    set(VOSKE_MAN_PAGES ${VOSKE_MAN_PAGES} ${page}.gz PARENT_SCOPE)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
