# One layering probe: preprocesses PROBE (a file holding one #include of HEADER) with the
# compiler and the include directories (INCLUDES, separated by "|") a library compiles with.
#   EXPECT=sees   the header is found: the compiler succeeds
#   EXPECT=hides  the header is not found: the compiler fails and its message names the header
# Whatever the compiler's wording, only its exit status and the header's name are read.
string(REPLACE "|" ";" directories "${INCLUDES}")
list(TRANSFORM directories PREPEND "-I")
execute_process(
  COMMAND "${COMPILER}" -std=c++20 -E -o /dev/null ${directories} "${PROBE}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(EXPECT STREQUAL "sees")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${HEADER} should be found, but the compiler says:\n${output}")
  endif()
elseif(EXPECT STREQUAL "hides")
  if(result EQUAL 0)
    message(FATAL_ERROR "${HEADER} should not be found, but it is")
  endif()
  string(FIND "${output}" "${HEADER}" named)
  if(named EQUAL -1)
    message(FATAL_ERROR "the compile failed without naming ${HEADER}:\n${output}")
  endif()
else()
  message(FATAL_ERROR "EXPECT is sees or hides, not '${EXPECT}'")
endif()
