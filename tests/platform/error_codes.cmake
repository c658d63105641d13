# Lists every ERROR_ code named in the platform's sources (its own headers
# aside, which merely define them) as `{ERROR_X, "ERROR_X"},` lines for the
# error-text test, so a code the platform starts setting is checked at once.
# cmake -DSOURCE_ROOT=platform -DOUTPUT=file.inc -P error_codes.cmake
file(GLOB_RECURSE sources ${SOURCE_ROOT}/*.cpp ${SOURCE_ROOT}/*.h)
list(FILTER sources EXCLUDE REGEX "/include/")
set(codes "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "ERROR_[A-Z0-9_]+")
  foreach(line IN LISTS lines)
    string(REGEX MATCHALL "(^|[^A-Za-z0-9_])ERROR_[A-Z0-9_]+" found "${line}")
    foreach(code IN LISTS found)
      string(REGEX REPLACE "^[^E]" "" code "${code}")
      list(APPEND codes ${code})
    endforeach()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES codes)
list(SORT codes)
set(text "")
foreach(code IN LISTS codes)
  string(APPEND text "{${code}, \"${code}\"},\n")
endforeach()
# Rewritten only when changed, so the test rebuilds only then.
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${text}")
