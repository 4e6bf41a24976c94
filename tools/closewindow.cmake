# closewindow: the window manager's close request, for the window walk.
find_package(X11)
if(X11_FOUND)
  add_executable(closewindow ${CMAKE_CURRENT_SOURCE_DIR}/closewindow.cpp)
  target_include_directories(closewindow PRIVATE ${X11_INCLUDE_DIR})
  target_link_libraries(closewindow PRIVATE ${X11_LIBRARIES})
endif()
