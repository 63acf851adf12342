# Checks that the newest entry of debian/changelog carries the project's version and
# release date, so that the package cannot be built with another version than the one
# the program reports. Used by CMakeLists.txt (ZV_CHECK_DEBIAN_CHANGELOG, set by
# debian/rules) and by the test debian_changelog:
#
#   cmake -DVERSION=1.05 -DDATE=2026-12-15 -DCHANGELOG=debian/changelog -P CheckDebianChangelog.cmake

function(zv_check_debian_changelog version date changelog)
  if(NOT EXISTS "${changelog}")
    message(FATAL_ERROR "${changelog} is missing")
  endif()
  file(STRINGS "${changelog}" lines)
  set(entry_version "")
  set(entry_date "")
  foreach(line IN LISTS lines)
    if(entry_version STREQUAL "" AND line MATCHES "^zvruler \\(([^)]+)\\) ")
      set(entry_version "${CMAKE_MATCH_1}")
    elseif(NOT entry_version STREQUAL "" AND line MATCHES
           "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
      set(day "${CMAKE_MATCH_1}")
      set(year "${CMAKE_MATCH_3}")
      set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
      list(FIND months "${CMAKE_MATCH_2}" month)
      math(EXPR month "${month} + 1")
      if(month LESS 10)
        set(month "0${month}")
      endif()
      if(day LESS 10)
        set(day "0${day}")
      endif()
      set(entry_date "${year}-${month}-${day}")
      break()
    endif()
  endforeach()
  if(NOT entry_version STREQUAL "${version}")
    message(FATAL_ERROR "debian/changelog's newest entry is version '${entry_version}', "
                        "CMakeLists.txt gives ${version}: add an entry for ${version}")
  endif()
  if(NOT entry_date STREQUAL "${date}")
    message(FATAL_ERROR "debian/changelog's entry for ${version} is dated '${entry_date}', "
                        "CMakeLists.txt gives ZV_RELEASE_DATE ${date}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  zv_check_debian_changelog("${VERSION}" "${DATE}" "${CHANGELOG}")
endif()
