# Writes CHANGELOG.md out as a Debian changelog, which is what the package
# installs as usr/share/doc/guerrero/changelog.gz: one entry per version,
# newest first, its items as "  * " lines, signed by the maintainer on the
# version's day. Run as
#   cmake -DCHANGELOG=CHANGELOG.md -DVERSION=1.1.0 -DMAINTAINER="..." -DOUTPUT=changelog
#         -P debian_changelog.cmake
# The newest version must be the project's: a release without its entry
# stops here rather than shipping an older history.
foreach(argument CHANGELOG VERSION MAINTAINER OUTPUT)
  if(NOT DEFINED ${argument})
    message(FATAL_ERROR "debian_changelog.cmake needs -D${argument}=...")
  endif()
endforeach()

# Debian's dates are RFC 5322 dates, whose English day and month names
# `date -R` writes in any locale; noon keeps the day the same in every zone.
function(rfc5322_noon day result)
  execute_process(COMMAND date -u -R -d "${day} 12:00:00" OUTPUT_VARIABLE date
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${result} "${date}" PARENT_SCOPE)
endfunction()

function(close_entry)
  if(entry_day)
    rfc5322_noon(${entry_day} date)
    string(APPEND debian "\n -- ${MAINTAINER}  ${date}\n")
  endif()
  set(debian "${debian}" PARENT_SCOPE)
endfunction()

file(STRINGS ${CHANGELOG} lines ENCODING UTF-8)
set(debian "")
set(entry_day "")
set(newest "")
foreach(line IN LISTS lines)
  string(REPLACE "`" "" line "${line}")
  if(line MATCHES "^## ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9]+-[0-9]+-[0-9]+)\\)$")
    close_entry()
    if(NOT newest)
      set(newest ${CMAKE_MATCH_1})
    else()
      string(APPEND debian "\n")
    endif()
    set(entry_day ${CMAKE_MATCH_2})
    string(APPEND debian "guerrero (${CMAKE_MATCH_1}) unstable; urgency=medium\n\n")
  elseif(entry_day AND line MATCHES "^- (.*)$")
    string(APPEND debian "  * ${CMAKE_MATCH_1}\n")
  elseif(entry_day AND line MATCHES "^  (.*)$")
    string(APPEND debian "    ${CMAKE_MATCH_1}\n")
  elseif(entry_day AND NOT line STREQUAL "")
    message(FATAL_ERROR "${CHANGELOG}: an entry holds items and their indented lines only: ${line}")
  endif()
endforeach()
close_entry()

if(NOT newest STREQUAL VERSION)
  message(FATAL_ERROR "${CHANGELOG} begins with version '${newest}', not ${VERSION}: "
                      "write what ${VERSION} brings at its top")
endif()
file(WRITE ${OUTPUT} "${debian}")
