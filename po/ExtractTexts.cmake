# Collects every Tr(), TrN() and N_() text of the sources into a template
# (.pot) with xgettext. With CATALOGUE set it then checks that the catalogue
# translates each of them (msgcmp fails on a text it lacks, or leaves
# untranslated or fuzzy).
# cmake -DSOURCE_DIR=... -DPOT=plivet.pot [-DCATALOGUE=po/zh_CN.po] -P ExtractTexts.cmake
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
# Tests and build trees hold no user texts (the windows' tr() texts are Qt's own catalogues).
list(FILTER sources EXCLUDE REGEX "(^|/)(build[^/]*|tests)/")
list(SORT sources)
execute_process(
  COMMAND xgettext --language=C++ --from-code=UTF-8 --no-location --sort-output
          --keyword --keyword=Tr --keyword=TrN:1,2 --keyword=N_
          --package-name=plivet --output=${POT} ${sources}
  WORKING_DIRECTORY "${SOURCE_DIR}"
  RESULT_VARIABLE extracted)
if(NOT extracted EQUAL 0)
  message(FATAL_ERROR "xgettext failed")
endif()
if(CATALOGUE)
  execute_process(COMMAND msgcmp --no-fuzzy-matching "${CATALOGUE}" "${POT}" RESULT_VARIABLE compared)
  if(NOT compared EQUAL 0)
    message(FATAL_ERROR "${CATALOGUE} lacks the translations named above; add them with\n"
                        "  msgmerge --update --no-location --sort-output ${CATALOGUE} ${POT}\n"
                        "and fill in each empty msgstr")
  endif()
endif()
