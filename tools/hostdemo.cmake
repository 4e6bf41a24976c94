# hostdemo: the window and headless hosts, blitter and canvas on their own
# (links only the platform library, not the game).
add_executable(hostdemo ${CMAKE_CURRENT_LIST_DIR}/hostdemo.cpp)
target_link_libraries(hostdemo PRIVATE torvane_platform)
