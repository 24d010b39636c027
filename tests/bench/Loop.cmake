# What the loop adds over the driver per frame pass, with no scene and with trivial scenes.
# Run on a display: xvfb-run -a -s "-screen 0 640x480x24" ./bench_loop
add_executable(bench_loop "${CMAKE_CURRENT_LIST_DIR}/LoopBench.cpp")
target_link_libraries(bench_loop PRIVATE dawn_engine dawn_platform dawn_process dawn_test_support)
