# Cost of rendering the soundtrack through libopenmpt, as a share of one core per second of
# music: ./bench_audio_render [runs] [module.xm]
add_executable(bench_audio_render "${CMAKE_CURRENT_LIST_DIR}/AudioRenderBench.cpp")
target_include_directories(bench_audio_render PRIVATE "${PROJECT_SOURCE_DIR}")
target_link_libraries(bench_audio_render PRIVATE dawn_audio)
