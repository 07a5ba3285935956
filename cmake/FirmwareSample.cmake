# The firmware header of the synthetic font of boxes (tests/glyfora/firmware/synthetic_font.h),
# written at build time for the tests, the fuzz target and the benchmark:
#   firmware_sample_header(OUTPUT PREFIX [PACKING])
function(firmware_sample_header output prefix)
  if(NOT TARGET write_sample_header)
    add_executable(write_sample_header ${PROJECT_SOURCE_DIR}/tests/glyfora/firmware/write_sample_header.cpp)
    target_include_directories(write_sample_header PRIVATE ${PROJECT_SOURCE_DIR}/tests/glyfora/firmware)
    target_link_libraries(write_sample_header PRIVATE glyfora_export_lib)
    project_warnings(write_sample_header)
  endif()
  add_custom_command(OUTPUT ${output}
    COMMAND write_sample_header ${output} ${prefix} ${ARGN}
    DEPENDS write_sample_header
    COMMENT "Writing the firmware header of the synthetic font (${prefix})")
endfunction()
