# Shared build helpers: every source folder is one library made of the .cpp files it holds, so
# adding a unit needs no edit here.

# tavelin_folder_library(NAME DIR... [LINK lib...] [EXCLUDE file...])
function(tavelin_folder_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINK;EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.qrc)
    list(APPEND sources ${found})
  endforeach()
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "/${ex}$")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LINK})
  endif()
endfunction()

# tavelin_test_folder(DIR MAIN main-library LINK lib...): one test executable per test_*.cpp,
# registered with CTest test by test, so one failing file does not hide the others.
function(tavelin_test_folder dir)
  cmake_parse_arguments(ARG "" "MAIN" "LINK" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/test_*.cpp)
  file(GLOB helpers CONFIGURE_DEPENDS ${dir}/support_*.cpp)
  get_filename_component(area ${dir} NAME)
  foreach(src ${tests})
    get_filename_component(stem ${src} NAME_WE)
    set(target ${area}_${stem})
    add_executable(${target} ${src} ${helpers})
    target_link_libraries(${target} PRIVATE ${ARG_MAIN} ${ARG_LINK} GTest::gmock)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${dir})
    target_compile_definitions(${target} PRIVATE
      TAVELIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      TAVELIN_BINARY_DIR="${CMAKE_BINARY_DIR}"
      TAVELIN_PROGRAM_DIR="${TAVELIN_PROGRAM_DIR}"
      TAVELIN_TOOLS_DIR="${TAVELIN_TOOLS_DIR}")
    gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
  endforeach()
endfunction()

# tavelin_tool(NAME DIR LINK lib...): a developer or generator tool written to build/tools.
function(tavelin_tool name dir)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TAVELIN_TOOLS_DIR})
endfunction()
