# The one date that goes into what the build writes (the manual page, the
# packages, the archives): SOURCE_DATE_EPOCH if the packager sets it, else
# the time of the commit being built, so that two builds of one commit give
# the same bytes wherever and whenever they run. An archive made by
# `git archive` has no history, but git writes that time into
# source_date_epoch.txt as it makes the archive.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(GUERRERO_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  file(READ ${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.txt GUERRERO_SOURCE_DATE_EPOCH)
  string(STRIP "${GUERRERO_SOURCE_DATE_EPOCH}" GUERRERO_SOURCE_DATE_EPOCH)
  if(NOT GUERRERO_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    execute_process(
      COMMAND git log -1 --format=%ct
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE GUERRERO_SOURCE_DATE_EPOCH
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(GUERRERO_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${GUERRERO_SOURCE_DATE_EPOCH})
  else()
    string(TIMESTAMP GUERRERO_SOURCE_DATE_EPOCH "%s")
  endif()
endif()
