# Every library, program and test of the suite is declared through these helpers,
# so that warnings, precompiled headers and source discovery stay the same everywhere.

option(MORVEL_BATCHES "Compile the sources of a folder in batches (morvel_batches)" ON)
# Without the precompiled header (the sanitizer build) a source that leaves out an include it needs
# fails to compile; scripts/check-sources-alone.py checks the changed sources so in every test run.
option(MORVEL_PCH "Compile with the precompiled headers of the Qt basics (morvel_shared_pch)" ON)

# Precompiled headers: what nearly every source includes. The widgets are named one by one: the
# whole <QtWidgets> module makes a header twice the size, and loading it cost every source more
# than it saved. Libraries with windows share one header, those without another, tests a third.
set(MORVEL_PCH_HEADERS <QString> <QStringList> <QVariant> <QList> <QHash> <QDate> <QDateTime>
    <vector> <string> <memory> <functional> <optional>)
set(MORVEL_WIDGET_PCH_HEADERS ${MORVEL_PCH_HEADERS} <QWidget> <QDialog> <QMainWindow>)
set(MORVEL_TEST_PCH_HEADERS ${MORVEL_WIDGET_PCH_HEADERS} <gtest/gtest.h>)

function(morvel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(MORVEL_BATCHES)
    # A batch includes its sources, so a source's own anonymous-namespace fixture reads as a header's.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Sources of a folder and its sub-folders; a new file is picked up at the next build.
# A program's main.cpp is left out: it belongs to the program, not to its library. A sub-folder
# with a CMakeLists.txt of its own is a library of its own and is left out as well.
function(morvel_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(FILTER found EXCLUDE REGEX "/main\\.cpp$")
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  foreach(list_file ${own_lists})
    get_filename_component(sub ${list_file} DIRECTORY)
    list(FILTER found EXCLUDE REGEX "^${sub}/")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A library's sources compile in batches of up to eight from one folder, each a generated file that
# includes them by their path below src/ (an absolute path would keep a clone in another folder
# from the compiler cache). The Qt headers and templates they share are compiled once a batch,
# which takes a third of the time of compiling the sources one by one. Helpers private to a
# source (anonymous namespace, static) therefore need names of their own within their folder.
# A batch also hides a source that does not compile on its own (an include it leaves to the one
# before it): MORVEL_BATCHES=OFF, as the sanitizer build has it, compiles every source alone.
set(MORVEL_BATCH_SIZE 8)
function(morvel_batches target)
  if(NOT MORVEL_BATCHES)
    return()
  endif()
  set(sources ${ARGN})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  set_source_files_properties(${sources} PROPERTIES HEADER_FILE_ONLY ON)
  set(batch_files "")
  set(text "")
  set(count 0)
  set(folder "")
  list(APPEND sources "<end>")
  foreach(source IN LISTS sources)
    get_filename_component(source_folder ${source} DIRECTORY)
    if(count GREATER 0 AND (count EQUAL MORVEL_BATCH_SIZE OR NOT source_folder STREQUAL folder))
      list(LENGTH batch_files index)
      set(batch_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_batches/batch_${index}.cpp)
      file(CONFIGURE OUTPUT ${batch_file} CONTENT "${text}" @ONLY)
      list(APPEND batch_files ${batch_file})
      set(text "")
      set(count 0)
    endif()
    if(source STREQUAL "<end>")
      break()
    endif()
    set(folder ${source_folder})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/src ${source})
    string(APPEND text "#include \"${relative}\"\n")
    math(EXPR count "${count} + 1")
  endforeach()
  target_sources(${target} PRIVATE ${batch_files})
endfunction()

# morvel_library(name DIR folder LIBS ...) - a static library of all sources below folder.
function(morvel_library name)
  cmake_parse_arguments(ARG "WIDGETS" "DIR" "LIBS" ${ARGN})
  morvel_sources(srcs ${ARG_DIR})
  if(NOT srcs)
    return()  # a module folder that has no code yet
  endif()
  add_library(${name} STATIC ${srcs})
  morvel_batches(${name} ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  morvel_warnings(${name})
  if(ARG_WIDGETS)
    morvel_shared_pch(${name} MORVEL_WIDGET_PCH_OWNER ${MORVEL_WIDGET_PCH_HEADERS})
  else()
    morvel_shared_pch(${name} MORVEL_CORE_PCH_OWNER ${MORVEL_PCH_HEADERS})
  endif()
endfunction()

# The first target of a kind compiles the precompiled header, the others reuse it: their compile
# definitions and options are the same, so one header serves them all.
function(morvel_shared_pch target owner_variable)
  if(NOT MORVEL_PCH)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY ${owner_variable})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY ${owner_variable} ${target})
  endif()
endfunction()

# morvel_module(folder PROGRAM name LIBS ...) - a module folder of src/: its library
# morvel_<folder> holds every source but main.cpp (tests link it); the program is main.cpp.
function(morvel_module folder)
  cmake_parse_arguments(ARG "" "PROGRAM" "LIBS" ${ARGN})
  morvel_library(morvel_${folder} WIDGETS DIR ${CMAKE_CURRENT_SOURCE_DIR} LIBS morvel_shared_widgets ${ARG_LIBS})
  if(ARG_PROGRAM AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    add_executable(${ARG_PROGRAM} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    target_link_libraries(${ARG_PROGRAM} PRIVATE morvel_${folder})
    morvel_warnings(${ARG_PROGRAM})
    set_target_properties(${ARG_PROGRAM} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/programs)
  endif()
endfunction()

# Test sources are compiled with light optimisation: the code under test comes optimised from its
# library, and the test's own code compiles much faster.
function(morvel_test_options target)
  morvel_warnings(${target})
  target_compile_options(${target} PRIVATE -O1)
  morvel_shared_pch(${target} MORVEL_TEST_PCH_OWNER ${MORVEL_TEST_PCH_HEADERS})
endfunction()

# morvel_test(name DIR folder LIBS ...) - one GoogleTest program per module folder.
function(morvel_test name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
  morvel_sources(srcs ${ARG_DIR})
  add_executable(${name} ${srcs})
  morvel_batches(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} morvel_test_support GTest::gtest GTest::gmock)
  morvel_test_options(${name})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  # MALLOC_PERTURB_ fills freed memory with a pattern, so a use after free crashes at once in every
  # run instead of now and then on a loaded machine.
  # The time limit only ends a hung program: on a machine loaded by other builds a whole test
  # program takes many times as long as on an idle one.
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;MALLOC_PERTURB_=165"
                       TIMEOUT 3600)
endfunction()

# morvel_core_library(name DIR folder LIBS ...) - a library of logic without windows: the build
# stops when it reaches Qt Widgets through any library it links.
function(morvel_core_library name)
  morvel_library(${name} ${ARGN})
  set(pending ${name})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" current "${current}")
    if(current IN_LIST seen OR current MATCHES "^\\$<")
      continue()
    endif()
    list(APPEND seen ${current})
    if(current MATCHES "^Qt[0-9]*::(Widgets|PrintSupport)$")
      message(FATAL_ERROR "${name} reaches Qt Widgets; a core library stays without windows")
    endif()
    if(TARGET ${current})
      get_target_property(libs ${current} INTERFACE_LINK_LIBRARIES)
      if(libs)
        list(APPEND pending ${libs})
      endif()
    endif()
  endwhile()
endfunction()
