# The Windows program: a GUI executable whose icon and version come from a resource script.
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The icon holds the picture drawn for each size Windows shows it at: 16, 32, 48 and 256 pixels.
set(windows_icon ${CMAKE_BINARY_DIR}/assignment.ico)
set(icon_bitmaps icon-16.bmp icon.bmp icon-48.bmp icon-256.bmp)
list(TRANSFORM icon_bitmaps PREPEND ${PROJECT_SOURCE_DIR}/resources/)
add_custom_command(
  OUTPUT ${windows_icon}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/windows/icon-from-bmp ${icon_bitmaps} ${windows_icon}
  DEPENDS ${icon_bitmaps} ${PROJECT_SOURCE_DIR}/scripts/windows/icon-from-bmp
  COMMENT "Making the program icon from resources/icon*.bmp")

# The program is defined in src/app: the icon is made by a target of this folder, before the resource script
# is compiled there, and again whenever it changes.
add_custom_target(windowsIcon DEPENDS ${windows_icon})
add_dependencies(assignment windowsIcon)

set(windows_rc ${CMAKE_BINARY_DIR}/assignment.rc)
configure_file(${PROJECT_SOURCE_DIR}/resources/assignment.rc.in ${windows_rc} @ONLY)
target_sources(assignment PRIVATE ${windows_rc})
set_source_files_properties(${windows_rc} TARGET_DIRECTORY assignment PROPERTIES OBJECT_DEPENDS ${windows_icon})
set_target_properties(assignment PROPERTIES WIN32_EXECUTABLE ON)

# The folder the zip holds and the installer installs (make windows): the program, the Qt plugins it loads, a
# qt.conf that points Qt at them beside the program, and every DLL they import (cmake/WindowsRuntime.cmake).
install(TARGETS assignment RUNTIME DESTINATION .)
# Each plugin in the folder of its type, as Qt looks for it.
set(windows_plugins Qt6::QWindowsIntegrationPlugin Qt6::QOffscreenIntegrationPlugin Qt6::QWindowsVistaStylePlugin)
set(windows_plugin_files "")
foreach(plugin IN LISTS windows_plugins)
  get_target_property(type ${plugin} QT_PLUGIN_TYPE)
  install(FILES $<TARGET_FILE:${plugin}> DESTINATION ${type})
  list(APPEND windows_plugin_files $<TARGET_FILE:${plugin}>)
endforeach()
# Beside the installed program only: one beside the built program would send its tests to look there.
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/package-files/qt.conf CONTENT "[Paths]\nPrefix = .\nPlugins = .\n")
install(FILES ${CMAKE_BINARY_DIR}/package-files/qt.conf DESTINATION .)
# Qt's own texts in the desktop's language, where qt.conf's prefix has Qt look (translations): Debian's files of
# the same Qt, which the build of Qt for Windows from qtbase alone does not make.
set(ASSIGNMENT_QT_TRANSLATIONS /usr/share/qt6/translations CACHE PATH "Qt's translations (qtbase_*.qm) to ship")
file(GLOB windows_translations ${ASSIGNMENT_QT_TRANSLATIONS}/qtbase_*.qm)
if(NOT windows_translations)
  message(FATAL_ERROR "windows: no qtbase_*.qm in ${ASSIGNMENT_QT_TRANSLATIONS} (qt6-translations-l10n)")
endif()
install(FILES ${windows_translations} DESTINATION translations)

# Where the DLLs are found: Qt's and libjpeg's own folders, the MinGW-w64 runtime's, and Wine's copies of Windows'
# own DLLs, which tell a DLL that Windows provides from one that is missing. Each is checked here, so that a
# machine without one fails now, naming it, and not at the install with every system DLL taken for foreign.
set(windows_triple x86_64-w64-mingw32)
get_filename_component(windows_jpeg_bin ${JPEG_INCLUDE_DIR}/../bin ABSOLUTE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE windows_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(windows_gcc_runtime ${windows_libstdcxx} DIRECTORY)
set(ASSIGNMENT_WINDOWS_RUNTIME_DIRS "${windows_gcc_runtime};/usr/${windows_triple}/lib" CACHE STRING
    "Folders of the MinGW-w64 runtime DLLs (the C++ library, the GCC runtime, the POSIX threads)")
set(ASSIGNMENT_WINDOWS_SYSTEM_DLLS /usr/lib/x86_64-linux-gnu/wine/x86_64-windows CACHE PATH
    "Folder of Wine's 64-bit built-in DLLs, the DLLs Windows provides")
foreach(dir IN ITEMS ${windows_jpeg_bin} ${ASSIGNMENT_WINDOWS_RUNTIME_DIRS} ${ASSIGNMENT_WINDOWS_SYSTEM_DLLS})
  file(GLOB dlls LIST_DIRECTORIES false ${dir}/*.dll ${dir}/*.DLL)
  if(NOT dlls)
    message(FATAL_ERROR "windows: no DLLs in ${dir}; set ASSIGNMENT_WINDOWS_RUNTIME_DIRS and "
                        "ASSIGNMENT_WINDOWS_SYSTEM_DLLS to this machine's folders (scripts/windows/install-deps "
                        "installs MinGW-w64 and Wine)")
  endif()
endforeach()
find_program(windows_objdump ${windows_triple}-objdump REQUIRED)
find_program(windows_strip ${windows_triple}-strip REQUIRED)
install(CODE "
  set(windows_program [[$<TARGET_FILE:assignment>]])
  set(windows_plugin_files [[${windows_plugin_files}]])
  set(windows_dll_dirs [[$<TARGET_FILE_DIR:Qt6::Core>;${windows_jpeg_bin};${ASSIGNMENT_WINDOWS_RUNTIME_DIRS}]])
  set(windows_system_dlls [[${ASSIGNMENT_WINDOWS_SYSTEM_DLLS}]])
  set(windows_dll_names [[${CMAKE_BINARY_DIR}/dll-names]])
  set(windows_objdump [[${windows_objdump}]])
  set(windows_strip [[${windows_strip}]])
")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/WindowsRuntime.cmake)

set(CPACK_GENERATOR NSIS64)
set(CPACK_PACKAGE_NAME assignment)
set(CPACK_PACKAGE_VENDOR "the assignment authors")
# The folder's name under the user's programs folder or Program Files, and the key of the list of programs' entry.
set(CPACK_PACKAGE_INSTALL_DIRECTORY assignment)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY assignment)
set(CPACK_PACKAGE_FILE_NAME assignment-${PROJECT_VERSION}-windows-x64-setup)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_MUI_ICON ${windows_icon})
set(CPACK_NSIS_MUI_UNIICON ${windows_icon})
# The setup's own script (packaging/windows/NSIS.template.in, which CPack finds on the module path) in place of
# CPack's, which asks for an administrator and installs for all users only; its texts are in Texts.nsh beside it.
set(CPACK_ASSIGNMENT_NSIS_FOLDER ${PROJECT_SOURCE_DIR}/packaging/windows)
list(PREPEND CMAKE_MODULE_PATH ${CPACK_ASSIGNMENT_NSIS_FOLDER})
include(CPack)
