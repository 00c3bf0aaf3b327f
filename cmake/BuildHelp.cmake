# Compiles Help.chm from the pages under help/ (run with cmake -P). The compiler reads the contents and the index in
# the code page of the help file's language, so a copy of the folder gets them converted from UTF-8; the pages stay
# UTF-8 and say so themselves. A warning of the compiler (a listed page or a linked file missing) fails the build.
#   SOURCE: the help folder; WORK: a scratch folder; OUTPUT: the Help.chm to write; CHMCMD, ICONV: the tools.
foreach(variable SOURCE WORK OUTPUT CHMCMD ICONV)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "BuildHelp.cmake needs -D${variable}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(COPY "${SOURCE}/" DESTINATION "${WORK}")
foreach(name toc.hhc index.hhk)
    execute_process(COMMAND "${ICONV}" -f UTF-8 -t CP936 "${SOURCE}/${name}"
                    OUTPUT_FILE "${WORK}/${name}" RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "help/${name} does not convert to code page 936: ${errors}")
    endif()
endforeach()

execute_process(COMMAND "${CHMCMD}" Help.hhp WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR output MATCHES "Warning|Error" OR errors MATCHES "Warning|Error"
   OR NOT EXISTS "${WORK}/Help.chm")
    message(FATAL_ERROR "chmcmd could not compile help/Help.hhp cleanly:\n${output}${errors}")
endif()
file(COPY_FILE "${WORK}/Help.chm" "${OUTPUT}")
