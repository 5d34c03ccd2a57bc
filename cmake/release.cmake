# The release: what a user downloads, written into dist/ by the `release`
# target (scripts/release builds it):
#   guerrero_VERSION_ARCH.deb   the Debian package
#   guerrero-VERSION-web.zip    the page's folder for a static host and the
#                               single-file page beside it
#   guerrero-VERSION.tar.gz     the source of the commit, as git archive gives it
#   SHA256SUMS                  the sums of the three
# Every file is the same, byte for byte, from any clone of one commit: the
# one date inside is GUERRERO_SOURCE_DATE_EPOCH and no build path, user or
# host goes in.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(GIT git REQUIRED)
find_program(EMCMAKE emcmake REQUIRED)
if(NOT TARGET guerrero_deb)
  message(FATAL_ERROR "a release needs dpkg to make its Debian package")
endif()

set(release_dir ${CMAKE_SOURCE_DIR}/dist)
set(release_name guerrero-${PROJECT_VERSION})
set(web_zip_name ${release_name}-web.zip)
set(source_name ${release_name}.tar.gz)
set(with_source_date ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${GUERRERO_SOURCE_DATE_EPOCH})

# The page, built by emscripten in a tree of its own: its folder for a
# static host and its single file. Emscripten's optimizer needs Debian's
# node modules.
set(web_build ${CMAKE_BINARY_DIR}/web)
add_custom_target(
  guerrero_release_page
  COMMAND ${with_source_date} NODE_PATH=/usr/share/nodejs ${EMCMAKE} ${CMAKE_COMMAND} -S
          ${CMAKE_SOURCE_DIR} -B ${web_build} -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF
  COMMAND ${with_source_date} NODE_PATH=/usr/share/nodejs ${CMAKE_COMMAND} --build ${web_build}
          --target guerrero_page guerrero_site
  COMMENT "Building the web page and its folder with emscripten"
  VERBATIM)

# git archive dates every member by the commit and gives them to root; its
# modes and its compressor are pinned here, not left to a user's settings.
set(git_archive_settings -c tar.umask=0022 -c "tar.tar.gz.command=git archive gzip")
set(release_files ${release_dir}/${GUERRERO_DEB_NAME} ${release_dir}/${web_zip_name}
                  ${release_dir}/${source_name})
add_custom_target(
  release
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${release_dir}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${release_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${GUERRERO_DEB} ${release_dir}/${GUERRERO_DEB_NAME}
  COMMAND
    ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/release_files.py zip ${release_dir}/${web_zip_name}
    ${GUERRERO_SOURCE_DATE_EPOCH} ${release_name}-web/site=${web_build}/site
    ${release_name}-web/${release_name}.html=${web_build}/guerrero.html
  COMMAND ${GIT} -C ${CMAKE_SOURCE_DIR} ${git_archive_settings} archive --format=tar.gz
          --prefix=${release_name}/ --output=${release_dir}/${source_name} HEAD
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/release_files.py sums
          ${release_dir}/SHA256SUMS ${release_files}
  DEPENDS guerrero_deb guerrero_release_page
  COMMENT "Writing the release into ${release_dir}"
  VERBATIM)
