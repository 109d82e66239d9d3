# cmake -DLUPDATE=lupdate -DTS=file.ts -DSOURCES=list -DWORK=folder -DOPTIONS=... -P CheckTranslations.cmake
# Runs lupdate over the sources into a copy of the .ts and fails, naming the texts, when a text has
# no finished translation (new in the code, or left unfinished) or a translated text has left the
# code (vanished). The .ts in the tree is not touched.
get_filename_component(name "${TS}" NAME)
file(MAKE_DIRECTORY "${WORK}")
set(copy "${WORK}/${name}")
file(COPY_FILE "${TS}" "${copy}")
set(options ${OPTIONS})
execute_process(COMMAND "${LUPDATE}" ${options} "@${SOURCES}" -ts "${copy}"
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${status}):\n${errors}")
endif()
file(READ "${copy}" ts)
# CMake lists split at ';': the texts' own stand aside as a unit separator meanwhile.
string(ASCII 31 separator)
string(REPLACE ";" "${separator}" ts "${ts}")
# A message: its context's name comes before it; the source text, comments, then the translation.
string(REGEX MATCHALL
       "<source>[^<]*</source>[ \t\r\n]*(<[a-z]*comment>[^<]*</[a-z]*comment>[ \t\r\n]*)*<translation type=\"(unfinished|vanished|obsolete)\""
       bad "${ts}")
if(bad)
    set(report "")
    foreach(entry ${bad})
        string(REGEX REPLACE "^<source>([^<]*)</source>.*type=\"([a-z]*)\"$" "\\2: \\1" line
               "${entry}")
        # The first line of the text, as a person reads it.
        string(REGEX REPLACE "\n.*" " ..." line "${line}")
        string(REPLACE "&lt${separator}" "<" line "${line}")
        string(REPLACE "&gt${separator}" ">" line "${line}")
        string(REPLACE "&quot${separator}" "\"" line "${line}")
        string(REPLACE "&apos${separator}" "'" line "${line}")
        string(REPLACE "&amp${separator}" "&" line "${line}")
        string(REPLACE "${separator}" ";" line "${line}")
        string(APPEND report "  ${line}\n")
    endforeach()
    list(LENGTH bad count)
    message(FATAL_ERROR
            "${name}: ${count} text(s) of the code without a finished translation, or translations "
            "whose text the code no longer has:\n${report}"
            "Run \"cmake --build build --target update_translations\", translate what is unfinished "
            "in ${TS} (Qt Linguist, or by hand), and remove type=\"unfinished\".")
endif()
message(STATUS "${name}: every text translated")
