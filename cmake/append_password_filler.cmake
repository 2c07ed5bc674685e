# Appends the password field of a program without a password ("^^^+++" ten times) to the
# program file FILE: the freshly linked one, or with UNLESS_PRESENT an installed one, unless it
# ends in the filler already. An installed program has no password: stripping cuts the field
# off, and a password set on the built program is covered by the filler after it.
string(REPEAT "^^^+++" 10 filler)
string(LENGTH "${filler}" length)
if(UNLESS_PRESENT)
  file(SIZE "${FILE}" size)
  if(size GREATER_EQUAL length)
    math(EXPR start "${size} - ${length}")
    file(READ "${FILE}" tail OFFSET ${start} LIMIT ${length})
    if(tail STREQUAL filler)
      return()
    endif()
  endif()
endif()
file(APPEND "${FILE}" "${filler}")
