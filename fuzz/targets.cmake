# The fuzz targets, one a line: NAME, its LLVMFuzzerTestOneInput file in
# fuzz/, then the project sources it reads with (built instrumented into the
# target; whatever else they call comes from the platform library). Each has
# its seed inputs in fuzz/corpus/NAME and a bounded run among the tests.
pocket_fuzzer(reg_file reg_file_fuzzer.cpp platform/registry/reg_file.cpp platform/registry/value.cpp)
pocket_fuzzer(res_image res_image_fuzzer.cpp platform/resources/res_image.cpp)
pocket_fuzzer(script script_fuzzer.cpp platform/automation/script.cpp platform/automation/keys.cpp)
pocket_fuzzer(html_colour html_colour_fuzzer.cpp altools/colour.cpp)
pocket_fuzzer(tab_names tab_names_fuzzer.cpp settings/model/tab_names.cpp)
pocket_fuzzer(ink ink_fuzzer.cpp altools/ink_format.cpp)
pocket_fuzzer(tab_number tab_number_fuzzer.cpp launchers/tablauncher/tab_number.cpp)
pocket_fuzzer(record_json record_json_fuzzer.cpp tools/pocket/record_json.cpp tools/pocket/base64.cpp)
