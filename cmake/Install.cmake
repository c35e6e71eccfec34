# The installed game and the Debian package made of it: bin/pomelle, share/pomelle/assets (without
# the scripts that generate assets), a desktop entry, hicolor icons and AppStream metadata. The
# layout is fixed (bin, share): the program finds its assets at ../share/pomelle/assets from bin.
set(POMELLE_APP_ID com.pomelle.dressup)  # the package id of the product settings
set(desktop_dir ${PROJECT_SOURCE_DIR}/apps/pomelle/desktop)

# Icons are rendered at build time from the SVG, through the rasteriser the game itself uses.
add_executable(render_icon tools/icon/render_icon.cpp)
target_link_libraries(render_icon PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
set(icon_pngs)
foreach(size 48 64 128 256)
  set(png ${PROJECT_BINARY_DIR}/icons/${size}x${size}/${POMELLE_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:render_icon> ${desktop_dir}/${POMELLE_APP_ID}.svg ${size} ${png}
    DEPENDS render_icon ${desktop_dir}/${POMELLE_APP_ID}.svg VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(pomelle_icons ALL DEPENDS ${icon_pngs})
add_dependencies(pomelle pomelle_icons)

configure_file(${desktop_dir}/${POMELLE_APP_ID}.metainfo.xml ${PROJECT_BINARY_DIR}/${POMELLE_APP_ID}.metainfo.xml @ONLY)

install(TARGETS pomelle RUNTIME DESTINATION bin)
install(DIRECTORY assets/ DESTINATION share/pomelle/assets
        PATTERN "*.py" EXCLUDE PATTERN "*.sh" EXCLUDE PATTERN "__pycache__" EXCLUDE)
install(FILES ${desktop_dir}/${POMELLE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${desktop_dir}/${POMELLE_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_BINARY_DIR}/${POMELLE_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# `cpack -G DEB` in the build folder packages what is built; it must not build everything else
# (tests, benchmarks) first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pomelle)
set(CPACK_PACKAGE_VENDOR "The Pomelle developers")
set(CPACK_PACKAGE_CONTACT "The Pomelle developers <pomelle@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual doll dress-up game")
set(CPACK_PACKAGE_DESCRIPTION "Dress a doll step by step, pose it for a photo and watch it win a staged\nfashion battle.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the SDL2 family and the C++ runtime, with versions
# The mixer is loaded when sound first opens, so the scan above does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0 (>= 2.6)")
# SDL loads GL at run time; without it the game draws with the slower software renderer.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1, libegl1, libgl1-mesa-dri, libegl-mesa0")
include(CPack)
