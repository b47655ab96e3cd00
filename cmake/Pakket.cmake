# The Debian package: cpack -G DEB in a build folder. Its dependencies are worked out by dpkg-shlibdeps
# from the libraries the program links (package dpkg-dev), so they follow the machine it is built on.
set(CPACK_PACKAGE_NAME kwistelen)
set(CPACK_PACKAGE_VENDOR "Kwistelen")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drill questions and answers, such as the word lists of a language lesson")
set(CPACK_PACKAGE_DESCRIPTION
    "Kwistelen quizzes a learner on question-and-answer pairs: written words or\n\
recorded sound clips, grouped in categories of a lesson. It judges every typed\n\
answer, keeps statistics per question in the lesson file, shows the results and\n\
the mistakes, and plays the clips of the mistakes again. Its interface is in\n\
Dutch.")
set(CPACK_PACKAGE_CONTACT "Kwistelen <kwistelen@kwistelen.nl>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kwistelen.nl/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so not found by dpkg-shlibdeps: the Dutch texts of the standard dialogs, the
# sound server for playing and recording, and the Wayland platform plugin.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pipewire-pulse | pulseaudio, qt6-wayland")
include(CPack)
