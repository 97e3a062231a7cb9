# Fails when a tr() text of SOURCE_DIR has no finished translation in TS:
# lupdate brings a copy of TS up to date with the sources, and every text it
# had to add, or that a translator left unfinished, is named.
# cmake -DTS=... -DCHECK=... -DLUPDATE=... -DSOURCE_DIR=... -DUPDATE_TARGET=... -P CheckTranslations.cmake
file(COPY_FILE "${TS}" "${CHECK}")
execute_process(COMMAND "${LUPDATE}" -silent -no-obsolete -locations none "${SOURCE_DIR}" -ts "${CHECK}"
                RESULT_VARIABLE updated)
if(NOT updated EQUAL 0)
  message(FATAL_ERROR "lupdate failed on ${SOURCE_DIR}")
endif()
file(READ "${CHECK}" catalogue)
string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*(<comment>[^<]*</comment>[ \t\r\n]*)?<translation type=\"unfinished\"" missing "${catalogue}")
if(missing)
  string(REGEX REPLACE "<translation type=\"unfinished\"" "" missing "${missing}")
  string(REPLACE ";" "\n  " missing "${missing}")
  message(FATAL_ERROR "${TS} lacks the translation of:\n  ${missing}\n"
                      "Bring it up to date with `cmake --build --preset dev --target ${UPDATE_TARGET}` "
                      "and translate each unfinished text (Qt Linguist or any editor).")
endif()
