# What the debug HUD costs per frame: two scene rows and the tables queued and flushed with
# debug mode on, against the same lines queued and discarded with it off.
# Run on a display: xvfb-run -a -s "-screen 0 640x480x24" ./bench_hud [frames] [runs]
add_executable(bench_hud "${CMAKE_CURRENT_LIST_DIR}/HudBench.cpp")
target_link_libraries(bench_hud PRIVATE dawn_test_headers)
target_link_libraries(bench_hud PRIVATE dawn_overlay dawn_test_support)
