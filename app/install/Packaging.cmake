# `cpack -G DEB` in the build folder makes a Debian package of what `cmake --install` puts
# under /usr. Its dependencies are read by dpkg-shlibdeps from the libraries the program
# links, so they follow the build instead of a list kept by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dawnsequence)
set(CPACK_PACKAGE_VENDOR "The dawnSequence developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time audiovisual show with a tracker soundtrack")
set(CPACK_PACKAGE_DESCRIPTION
    "dawnSequence opens an OpenGL window and plays a fixed 91-second sequence of five rendered scenes to its own tracker-music soundtrack. Every picture and the music are embedded in the program.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The dawnSequence developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
