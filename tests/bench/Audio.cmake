# Cost of rendering the soundtrack through libopenmpt, as a share of one core per second of
# music: ./bench_audio_render [runs] [module.xm]
add_executable(bench_audio_render "${CMAKE_CURRENT_LIST_DIR}/AudioRenderBench.cpp")
target_link_libraries(bench_audio_render PRIVATE dawn_test_headers)
target_link_libraries(bench_audio_render PRIVATE dawn_audio dawn_resources)
