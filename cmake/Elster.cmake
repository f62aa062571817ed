# elster_library(NAME SOURCES ... DEPS ...): a static library of one source folder.
function(elster_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT A_SOURCES)
    # A folder whose code is still to come gets an empty unit, so that the targets already link.
    set(leer ${CMAKE_CURRENT_BINARY_DIR}/${name}_leer.cpp)
    file(WRITE ${leer} "// No code in this folder yet.\n")
    set(A_SOURCES ${leer})
  endif()
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC elster_options ${A_DEPS})
endfunction()

# elster_test(NAME SOURCES ... LIBS ...): one QtTest executable under ctest, offscreen, with the
# folder of its sources passed in as ELSTER_TESTDIR so fixtures are found without the working folder.
function(elster_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE elster_options Qt6::Test ${A_LIBS})
  target_compile_definitions(${name} PRIVATE
    ELSTER_TESTDIR="${CMAKE_CURRENT_SOURCE_DIR}"
    ELSTER_BINDIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${A_ENV}" TIMEOUT 300)
endfunction()
