# pagedemo: a sample page of the display tree (panel, text, a three-frame
# button) in the window or headless host; links only the platform library.
add_executable(pagedemo ${CMAKE_CURRENT_LIST_DIR}/pagedemo.cpp)
target_link_libraries(pagedemo PRIVATE torvane_platform)
target_compile_definitions(pagedemo PRIVATE
  TORVANE_SAMPLE_LIBRARY="${PROJECT_SOURCE_DIR}/tests/platform/test_library_sample")
