# Start-up cost of the scene textures: decode and upload against a plain copy of their bytes.
# Run under a display: xvfb-run -a -s "-screen 0 640x480x24" ./bench_texture_upload [runs]
add_executable(bench_texture_upload "${CMAKE_CURRENT_LIST_DIR}/TextureUploadBench.cpp")
target_link_libraries(bench_texture_upload PRIVATE dawn_test_headers)
target_link_libraries(bench_texture_upload
  PRIVATE dawn_texture dawn_image dawn_resources dawn_test_support)
