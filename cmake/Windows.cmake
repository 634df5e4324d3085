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
