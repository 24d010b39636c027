# Video capture speed and where its time goes, at 640x480 and 1440x1080:
# ./bench_capture [fps] [from-ms] [to-ms]      (needs a display)
# The capture library comes with the tools, which are configured after the tests.
if(DAWN_BUILD_TOOLS)
  add_executable(bench_capture "${CMAKE_CURRENT_LIST_DIR}/CaptureBench.cpp")
  target_link_libraries(bench_capture PRIVATE dawn_capture)
endif()
