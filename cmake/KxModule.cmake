# kx_add_module(<name> <source> [LAPACK] [BENCH])
#
# Builds one module as a plug-in for every host: build/standalone/<name>.mex
# against our own host headers and build/octave/<name>.mex against Octave's.
# LAPACK modules also link the LAPACK that KX_LAPACK chooses (kx_lapack_link;
# on Windows, MATLAB's LAPACK) and, where KX_MATLAB_LAPACK names a shared
# ILP64 LAPACK, are built once more into build/matlab-linkage/ with MATLAB's
# linkage against it. BENCH builds a benchmark's own plug-in the same way
# into build/bench/<host>/; it is no module, so the suites that run over
# every module do not see it.
set(KX_MEX_MAP ${CMAKE_CURRENT_LIST_DIR}/mex.map)
set(KX_MEX_DEF ${CMAKE_CURRENT_LIST_DIR}/mex.def)
set(KX_OUTPUT_DIR ${CMAKE_BINARY_DIR})
set(KX_MODULES "" CACHE INTERNAL "")

if(KX_OCTAVE)
  find_program(KX_MKOCTFILE mkoctfile REQUIRED)
  execute_process(COMMAND ${KX_MKOCTFILE} -p OCTINCLUDEDIR OUTPUT_VARIABLE KX_OCTAVE_INCLUDE
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()

# Links an eigen plug-in to the LAPACK of the build's linkage: on Windows
# MATLAB's; else the bridge, found beside the plug-in in whichever folder it
# lands, or the host's LAPACK, Octave's own, called through kx_lapack_host.h
# at the integer width `width` (in bytes).
function(kx_lapack_link target width)
  if(WIN32)
    target_link_libraries(${target} PRIVATE kx_mwlapack)
  elseif(KX_LAPACK STREQUAL "host")
    target_compile_definitions(${target} PRIVATE KX_LAPACK_HOST KX_LAPACK_INT_BYTES=${width})
    target_link_libraries(${target} PRIVATE ${KX_HOST_LAPACK_LIBS})
  else()
    target_link_libraries(${target} PRIVATE kx_lapack64)
    set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "$ORIGIN")
  endif()
endfunction()

# The plug-in <target>, <dir>/<name>.mex, compiled from <source> against the
# MEX headers of <host> (octave; anything else takes our own), with
# mexFunction its one export. No LAPACK yet.
function(kx_add_plugin target name source host dir)
  add_library(${target} MODULE ${source})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name} PREFIX "" SUFFIX ".mex"
    LIBRARY_OUTPUT_DIRECTORY ${dir})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/host ${PROJECT_SOURCE_DIR}/kernels
                                             ${PROJECT_SOURCE_DIR}/newton)
  target_link_libraries(${target} PRIVATE kx_flags)
  if(WIN32)
    # mexFunction is the one export of the DLL. A DLL resolves the host's
    # API when it is linked, here against the standalone host's DLL.
    target_sources(${target} PRIVATE ${KX_MEX_DEF})
    target_link_libraries(${target} PRIVATE kxhost)
  else()
    # mexFunction is the one export, under version node MEX.
    target_link_options(${target} PRIVATE -Wl,--version-script=${KX_MEX_MAP})
    set_target_properties(${target} PROPERTIES LINK_DEPENDS ${KX_MEX_MAP})
  endif()
  if(host STREQUAL "octave")
    target_include_directories(${target} SYSTEM PRIVATE ${KX_OCTAVE_INCLUDE})
  else()
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/host/standalone/include)
  endif()
endfunction()

function(kx_add_module name source)
  cmake_parse_arguments(ARG "LAPACK;BENCH" "" "" ${ARGN})
  if(ARG_LAPACK AND NOT KX_LAPACK)
    return()
  endif()
  set(output_dir ${KX_OUTPUT_DIR})
  if(ARG_BENCH)
    set(output_dir ${KX_OUTPUT_DIR}/bench)
  endif()
  set(hosts standalone)
  if(KX_OCTAVE)
    list(APPEND hosts octave)
  endif()
  if(ARG_LAPACK AND KX_MATLAB_LAPACK AND NOT ARG_BENCH)
    list(APPEND hosts matlab-linkage)
  endif()
  foreach(host IN LISTS hosts)
    set(target ${name}_${host})
    kx_add_plugin(${target} ${name} ${source} ${host} ${output_dir}/${host})
    if(host STREQUAL "matlab-linkage")
      target_compile_definitions(${target} PRIVATE KX_HOST_MATLAB)
      target_link_libraries(${target} PRIVATE ${KX_MATLAB_LAPACK})
    elseif(ARG_LAPACK)
      kx_lapack_link(${target} "${KX_LAPACK_INT_BYTES}")
    endif()
  endforeach()
  if(NOT ARG_BENCH)
    set(KX_MODULES ${KX_MODULES} ${name} CACHE INTERNAL "")
  endif()
endfunction()

# kx_add_listed_modules(<list>)
#
# kx_add_module for every module of the list (toolbox/private/kx_modules.txt:
# name, folder, lapack, bit_exact, one line each; # starts a comment), its
# source <folder>/<name>.cpp. Editing the list reconfigures the build.
function(kx_add_listed_modules list)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
  file(STRINGS ${list} lines REGEX "^[^#]")
  foreach(line IN LISTS lines)
    string(REGEX MATCHALL "[^ \t]+" fields "${line}")
    if(NOT fields)
      continue()
    endif()
    list(LENGTH fields count)
    if(count EQUAL 4)
      list(GET fields 0 name)
      list(GET fields 1 folder)
      list(GET fields 2 lapack)
      list(GET fields 3 bit_exact)
    endif()
    if(NOT count EQUAL 4 OR NOT lapack MATCHES "^(yes|no)$" OR NOT bit_exact MATCHES "^(yes|no)$")
      message(FATAL_ERROR "${list}: '${line}' is not a line of name, folder, lapack (yes/no), bit_exact (yes/no)")
    endif()
    set(linkage)
    if(lapack STREQUAL "yes")
      set(linkage LAPACK)
    endif()
    kx_add_module(${name} ${PROJECT_SOURCE_DIR}/${folder}/${name}.cpp ${linkage})
  endforeach()
endfunction()
