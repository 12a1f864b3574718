# Installs the game the way desktops expect it (program, assets, desktop entry, icons, metainfo) and
# describes its Debian package. Included at the end of the top CMakeLists, once every target exists.

# Bump together with the project's VERSION: the metainfo lists this as the release's date.
set(ZAREZORA_RELEASE_DATE "2026-12-24")
set(ZAREZORA_PACKAGE_MAINTAINER "The Zarezora developers <packaging@zarezora.invalid>"
    CACHE STRING "Maintainer named in the Debian package")

set(zarezora_app_id "games.zarezora.runner")

install(TARGETS zarezora RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# The leaderboard portal, where it is built, ships in the same package.
if(TARGET zarezora-portal)
  install(TARGETS zarezora-portal RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()

# The game looks for its assets at this place relative to its program (src/engine/resources).
install(DIRECTORY "${ZAREZORA_ASSETS_DIR}/Resources" DESTINATION "${CMAKE_INSTALL_DATADIR}/zarezora")
install(DIRECTORY "${ZAREZORA_ASSETS_DIR}/Icons/hicolor" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/zarezora.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
configure_file("${PROJECT_SOURCE_DIR}/packaging/${zarezora_app_id}.metainfo.xml.in"
  "${PROJECT_BINARY_DIR}/packaging/${zarezora_app_id}.metainfo.xml" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/packaging/${zarezora_app_id}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "zarezora")
set(CPACK_PACKAGE_VENDOR "The Zarezora developers")
set(CPACK_PACKAGE_CONTACT "${ZAREZORA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lane runner: change rows, jump, dodge holes and collect coins")
# Debian shows the long description as it is: lines under 80 columns, paragraphs apart.
set(CPACK_PACKAGE_DESCRIPTION
    "Zarezora is a lane runner for desktops and touch screens. The runner dashes
along a runway of five rows; the player swipes, taps or uses the arrow keys to
change rows and to jump, dodges holes and obstacles, and collects coins, gems,
extra health, shields and coin magnets on the way to the finish line of each
level.

Cleared levels raise the pace. Coins buy new runner skins in the shop and
revive a failed run; the best score can be posted to a web leaderboard.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The interface text is drawn with the system's DejaVu Sans, found at run time, so no library names it;
# the web library is loaded at the first request, so the game's links do not name it either (7.85 has
# every option the client sets).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4 (>= 7.85.0)")
# Most of the package is sound, which xz shrinks by a few per cent more than gzip at five times the time.
set(CPACK_DEBIAN_COMPRESSION_TYPE "gzip")
include(CPack)
