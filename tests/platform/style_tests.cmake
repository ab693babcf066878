# The window style and the message dialogs; included by tests/platform/CMakeLists.txt.
velarix_add_test(velarix_style_and_dialogs_test QTEST LABEL platform
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/style_and_dialogs_test.cpp
  LIBS velarix_platform velarix_resources)

# Renders the controls and the message dialogs in the style to PNG files, for looking at:
#   style_demo <folder>   (offscreen, or under xvfb-run for the whole screen with frames)
add_executable(velarix_style_demo ${CMAKE_CURRENT_LIST_DIR}/style_demo.cpp)
target_link_libraries(velarix_style_demo PRIVATE velarix_platform velarix_resources Qt6::Test)
set_target_properties(velarix_style_demo PROPERTIES EXCLUDE_FROM_ALL ON)
