# The window style and the message dialogs; included by tests/platform/CMakeLists.txt.
velarix_add_test(velarix_style_and_dialogs_test QTEST LABEL platform
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/style_and_dialogs_test.cpp
  LIBS velarix_platform velarix_resources)
