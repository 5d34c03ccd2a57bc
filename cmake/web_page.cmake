# The web page: the program compiled to WebAssembly and put, with the page's
# script and style, into one HTML file that needs nothing else to run.
set(page_template ${CMAKE_SOURCE_DIR}/src/web/page.html)
set(page_functions
    guerrero_start guerrero_press guerrero_screen_version guerrero_cells guerrero_cursor_row
    guerrero_cursor_column guerrero_cursor_visible guerrero_waiting guerrero_ended
    guerrero_tone_count guerrero_tone_frequency guerrero_tone_ticks guerrero_code_point
    guerrero_code guerrero_show_code guerrero_sheet_html guerrero_version guerrero_document
    guerrero_answer_size malloc free)
list(TRANSFORM page_functions PREPEND _)
list(JOIN page_functions "," page_exports)

# The page prints and exports warriors with the same writers as the batch.
# Their numbers need nlohmann/json, a header-only library. The system's
# include directory must not reach emscripten, whose own C library it would
# shadow: a directory that holds only a link to the library's headers gives
# it that library alone.
find_path(nlohmann_json_root nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(json_only_include ${CMAKE_BINARY_DIR}/json_only_include)
file(MAKE_DIRECTORY ${json_only_include})
file(CREATE_LINK ${nlohmann_json_root}/nlohmann ${json_only_include}/nlohmann SYMBOLIC)
target_include_directories(guerrero_formats SYSTEM PRIVATE ${json_only_include})

add_executable(guerrero_page ${CMAKE_SOURCE_DIR}/src/web/page_api.cpp)
target_link_libraries(guerrero_page PRIVATE guerrero_formats guerrero_presentation)
target_compile_definitions(guerrero_page PRIVATE GUERRERO_VERSION="${PROJECT_VERSION}")
set_target_properties(guerrero_page PROPERTIES OUTPUT_NAME guerrero SUFFIX .html
                                               LINK_DEPENDS ${page_template})
# The wasm is inlined so that the page opens from disk too, where a browser
# fetches nothing beside it. No file system, no growing memory, the small
# allocator: the program needs none of them. Debian's emscripten cannot run
# its HTML minifier, and the page is small without it.
target_link_options(
  guerrero_page PRIVATE
  --shell-file ${page_template}
  -sSINGLE_FILE=1
  -sMINIFY_HTML=0
  -sENVIRONMENT=web
  -sFILESYSTEM=0
  -sMALLOC=emmalloc
  -sEXPORTED_FUNCTIONS=${page_exports}
  -sEXPORTED_RUNTIME_METHODS=HEAPU8,UTF8ToString,stringToUTF8,lengthBytesUTF8)

# The page's folder for a static web host: the page as index.html with its
# web app manifest, the manifest's icons and the service worker that keeps
# the page for use without a network. It holds nothing of the machine that
# built it, so the same sources give the same folder.
find_program(SITE_PYTHON3 python3 NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(site ${CMAKE_BINARY_DIR}/site)
set(site_maker ${CMAKE_SOURCE_DIR}/src/web/make_site.py)
set(site_worker ${CMAKE_SOURCE_DIR}/src/web/sw.js)
set(site_manifest ${CMAKE_BINARY_DIR}/manifest.webmanifest)
configure_file(${CMAKE_SOURCE_DIR}/src/web/manifest.webmanifest ${site_manifest} @ONLY)
set(site_files index.html manifest.webmanifest sw.js icon-192.png icon-512.png)
list(TRANSFORM site_files PREPEND ${site}/)
add_custom_command(
  OUTPUT ${site_files}
  COMMAND ${SITE_PYTHON3} ${site_maker} $<TARGET_FILE:guerrero_page> ${site_manifest}
          ${site_worker} ${site}
  DEPENDS guerrero_page ${site_maker} ${site_worker} ${site_manifest}
  COMMENT "Making the page's folder for a web host"
  VERBATIM)
add_custom_target(guerrero_site DEPENDS ${site_files})
