# The Windows installer (NSIS, from our own template beside this file) and a
# portable zip of the program. makensis runs on the build machine, also when
# the program is cross-built.
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

set(CPACK_PACKAGE_INSTALL_DIRECTORY "${REGISTER_DISPLAY_NAME}")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY StudentRegister)
set(CPACK_NSIS_PACKAGE_NAME "${REGISTER_DISPLAY_NAME}")
set(CPACK_NSIS_DISPLAY_NAME "${REGISTER_DISPLAY_NAME}")
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\StudentRegister.exe")
set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_LIST_DIR}/StudentRegister.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_CURRENT_LIST_DIR}/StudentRegister.ico)

# The installer's code and its default folder follow the program's.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(CPACK_REGISTER_NSIS_TARGET amd64-unicode)
  set(CPACK_REGISTER_NSIS_DEFINES "!define MULTIUSER_USE_PROGRAMFILES64")
else()
  set(CPACK_REGISTER_NSIS_TARGET x86-unicode)
  set(CPACK_REGISTER_NSIS_DEFINES "")
endif()
