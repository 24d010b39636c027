# Cost of rendering the soundtrack through libopenmpt, as a share of one core per second of
# music: ./dawn_bench_audio_render [runs] [module.xm]
add_executable(dawn_bench_audio_render "${CMAKE_CURRENT_LIST_DIR}/AudioRenderBench.cpp")
target_include_directories(dawn_bench_audio_render PRIVATE "${PROJECT_SOURCE_DIR}")
target_link_libraries(dawn_bench_audio_render PRIVATE dawn_audio)
