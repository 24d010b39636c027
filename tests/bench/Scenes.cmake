# bench_scenes: frame rate of each stretch of the show under the current renderer and the GL
# calls per frame, with what the capability cache and the texture binder keep from GL.
set(scene_bench_counted
  glEnable glDisable glBindTexture glBegin glEnd glVertex3f glVertex3fv glVertex2i glTexCoord2f
  glNormal3f glColor4f glColor3f glBlendFunc glDepthMask glClear glClearColor glMatrixMode
  glPushMatrix glPopMatrix glLoadIdentity glTranslatef glTranslated glRotatef glGetFloatv
  glGetIntegerv glLightfv glLightf glCallLists glListBase glOrtho glAlphaFunc
  gluPerspective gluNewQuadric gluDeleteQuadric gluQuadricNormals gluQuadricTexture
  gluQuadricDrawStyle gluQuadricOrientation gluSphere gluCylinder
  _Z11stateEnablej _Z12stateDisablej _ZN14TextureManager4bindEi)
add_executable(bench_scenes
  "${CMAKE_CURRENT_LIST_DIR}/SceneBench.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/SceneBenchCounters.cpp")
target_link_libraries(bench_scenes PRIVATE dawn_test_headers)
target_link_libraries(bench_scenes PRIVATE dawn_runner dawn_platform dawn_process dawn_test_support)
foreach(fn IN LISTS scene_bench_counted)
  target_link_options(bench_scenes PRIVATE "-Wl,--wrap=${fn}")
endforeach()
