add_executable(loop_bench "${CMAKE_CURRENT_LIST_DIR}/LoopBench.cpp")
target_link_libraries(loop_bench PRIVATE dawn_engine dawn_test_support)
