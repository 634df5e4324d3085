# The Windows program: a GUI executable whose icon and version come from a resource script.
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(windows_icon ${CMAKE_BINARY_DIR}/assignment.ico)
add_custom_command(
  OUTPUT ${windows_icon}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/windows/icon-from-bmp
          ${PROJECT_SOURCE_DIR}/resources/icon.bmp ${windows_icon}
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/icon.bmp ${PROJECT_SOURCE_DIR}/scripts/windows/icon-from-bmp
  COMMENT "Making the program icon from resources/icon.bmp")

# The program is defined in src/app: the icon is made by a target of this folder, before the resource script
# is compiled there, and again whenever it changes.
add_custom_target(windowsIcon DEPENDS ${windows_icon})
add_dependencies(assignment windowsIcon)

set(windows_rc ${CMAKE_BINARY_DIR}/assignment.rc)
configure_file(${PROJECT_SOURCE_DIR}/resources/assignment.rc.in ${windows_rc} @ONLY)
target_sources(assignment PRIVATE ${windows_rc})
set_source_files_properties(${windows_rc} TARGET_DIRECTORY assignment PROPERTIES OBJECT_DEPENDS ${windows_icon})
set_target_properties(assignment PROPERTIES WIN32_EXECUTABLE ON)

# The installer (make windows): the folder the zip holds, staged by scripts/windows/package, installed under
# Program Files with a Start menu shortcut and an uninstaller registered with the system.
set(windows_stage ${CMAKE_BINARY_DIR}/package/assignment-${PROJECT_VERSION}-windows-x64)
install(DIRECTORY ${windows_stage}/ DESTINATION .)
set(CPACK_GENERATOR NSIS64)
set(CPACK_PACKAGE_NAME assignment)
set(CPACK_PACKAGE_VENDOR "the assignment authors")
set(CPACK_PACKAGE_INSTALL_DIRECTORY assignment)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY assignment)
set(CPACK_PACKAGE_FILE_NAME assignment-${PROJECT_VERSION}-windows-x64-setup)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_PACKAGE_NAME "Задача о назначениях")
set(CPACK_NSIS_DISPLAY_NAME "Задача о назначениях")
set(CPACK_NSIS_INSTALLED_ICON_NAME assignment.exe)
set(CPACK_NSIS_MUI_ICON ${windows_icon})
set(CPACK_NSIS_MUI_UNIICON ${windows_icon})
set(CPACK_NSIS_MENU_LINKS assignment.exe "Задача о назначениях")
# A 64-bit installer whose texts and shortcut names are Unicode.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
include(CPack)
