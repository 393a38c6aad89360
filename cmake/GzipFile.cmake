# cmake -DIN=FILE -DOUT=FILE.gz -P GzipFile.cmake
# Compresses IN as Debian wants its manual pages and changelogs: gzip -9n, the best
# compression and no name or time stamp inside, so the same input gives the same bytes.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND gzip -9n -c "${IN}" OUTPUT_FILE "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "gzip -9n ${IN} failed: ${status}")
endif()
