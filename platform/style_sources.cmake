# The message dialogs and the style manager, included by platform/CMakeLists.txt.
list(APPEND VELARIX_PLATFORM_STYLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/message_dialogs.h
  ${CMAKE_CURRENT_LIST_DIR}/message_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/style_file.h
  ${CMAKE_CURRENT_LIST_DIR}/style_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/style_manager.h
  ${CMAKE_CURRENT_LIST_DIR}/style_manager.cpp
)
