# pocket_add_resources(TARGET script.rc [DEPENDS files...])
# Compiles a resource script with windres into the standard .res format and
# embeds the bytes in TARGET; the platform registers them for the module that
# the target becomes (program or library) before any of its code runs. The
# bytes keep a section of their own, pocket_resources, so the shell can read a
# program file's icons without running it.
find_program(WINDRES NAMES x86_64-w64-mingw32-windres windres REQUIRED)
# windres would look for a cross gcc to preprocess with; the host's C compiler
# does the same job.
set(WINDRES_PREPROCESSOR --preprocessor=${CMAKE_C_COMPILER}
    --preprocessor-arg=-E --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED)

function(pocket_add_resources target rc)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  get_filename_component(rc_abs ${rc} ABSOLUTE)
  get_filename_component(rc_dir ${rc_abs} DIRECTORY)
  get_filename_component(rc_name ${rc} NAME_WE)
  set(res ${CMAKE_CURRENT_BINARY_DIR}/${target}_${rc_name}.res)
  set(asm ${CMAKE_CURRENT_BINARY_DIR}/${target}_${rc_name}_res.S)
  add_custom_command(
    OUTPUT ${res}
    COMMAND ${WINDRES} ${WINDRES_PREPROCESSOR} --input-format=rc --output-format=res
            -c 65001 -I ${rc_dir} -I ${PROJECT_SOURCE_DIR}/platform/include
            -I ${PROJECT_SOURCE_DIR}/contracts
            ${rc_abs} -o ${res}
    DEPENDS ${rc_abs} ${ARG_DEPENDS}
    WORKING_DIRECTORY ${rc_dir}
    COMMENT "windres ${rc}")
  file(WRITE ${asm}.in
"  .section pocket_resources,\"a\"
  .balign 8
  .globl pocket_module_resources_begin
  .hidden pocket_module_resources_begin
pocket_module_resources_begin:
  .incbin \"${res}\"
  .globl pocket_module_resources_end
  .hidden pocket_module_resources_end
pocket_module_resources_end:
  .section .note.GNU-stack,\"\",@progbits
")
  configure_file(${asm}.in ${asm} COPYONLY)
  set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS ${res})
  target_sources(${target} PRIVATE ${asm} ${PROJECT_SOURCE_DIR}/platform/kernel/module_resources.cpp)
endfunction()
