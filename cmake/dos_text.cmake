# Lays a text source into the run tree as a DOS text file (CR LF line ends, whatever line ends
# the checkout gave it):  cmake -DIN=source -DOUT=target [-DSHIPPED=record] -P dos_text.cmake
#
# With SHIPPED (a copy of what was last laid out, kept in the build tree) a file that the user
# edited in the run tree (an ini's colours, help entries written in help-authoring mode) is
# never overwritten: it is replaced only while it still equals what was shipped; otherwise it
# is kept and a warning names the source of the new version.
file(READ ${IN} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")

if(NOT DEFINED SHIPPED)
  file(WRITE ${OUT}.new "${text}")
  file(RENAME ${OUT}.new ${OUT})
  return()
endif()

# Compared as hex: a plain file(READ) drops the carriage returns.
string(HEX "${text}" shipping)
set(replace TRUE)
if(EXISTS ${OUT})
  file(READ ${OUT} current HEX)
  set(last "")
  if(EXISTS ${SHIPPED})
    file(READ ${SHIPPED} last HEX)
  endif()
  if(current STREQUAL shipping)
    set(replace FALSE)
  elseif(NOT EXISTS ${SHIPPED})
    # A run tree laid out before this build kept its record: the file may hold edits.
    message(WARNING "Keeping ${OUT}, which this build did not lay out and may hold your edits; "
                    "delete it to get the shipped version (${IN}).")
    return()
  elseif(NOT current STREQUAL last)
    # An edited file is kept; a word only when there is something new it keeps out.
    if(NOT shipping STREQUAL last)
      message(WARNING "Keeping your edited ${OUT}: the shipped version changed (see ${IN}); "
                      "delete the file to get it.")
    endif()
    return()
  endif()
endif()
if(replace)
  file(WRITE ${OUT}.new "${text}")
  file(RENAME ${OUT}.new ${OUT})
endif()
file(WRITE ${SHIPPED} "${text}")
