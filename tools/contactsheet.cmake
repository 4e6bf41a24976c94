# Contact sheets written by every build (CI keeps them as artifacts): the
# built-in library and the small sample library of the display tests.
file(GLOB_RECURSE torvane_sample_library CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/tests/platform/test_library_sample/*)
file(GLOB_RECURSE torvane_library_art CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/contact_sheet_sample.png
  COMMAND contactsheet --root ${PROJECT_SOURCE_DIR}/tests/platform/test_library_sample
          ${PROJECT_BINARY_DIR}/contact_sheet_sample.png > ${PROJECT_BINARY_DIR}/contact_sheet_sample.txt
  DEPENDS contactsheet ${torvane_sample_library}
  COMMENT "Contact sheet of the sample library")
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/contact_sheet_library.png
  COMMAND contactsheet ${PROJECT_BINARY_DIR}/contact_sheet_library.png > ${PROJECT_BINARY_DIR}/contact_sheet_library.txt
  DEPENDS contactsheet ${torvane_library_art}
  COMMENT "Contact sheet of the asset library")
add_custom_target(contact_sheets ALL
  DEPENDS ${PROJECT_BINARY_DIR}/contact_sheet_sample.png ${PROJECT_BINARY_DIR}/contact_sheet_library.png)
