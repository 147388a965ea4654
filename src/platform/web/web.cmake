# The game for the browser: the same platform, world and shell, linked by
# emscripten into quillmoor.js and quillmoor.wasm beside our own index.html,
# a static folder any web server can host. The libraries come from
# tools/web/build_deps.sh, found through pkg-config like the desktop's.
add_compile_options("SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/bit_cast.h")
foreach(room src/platform src/world src/shell)
  add_subdirectory(${room})
endforeach()

# Static libraries bring the libraries they use themselves.
target_link_directories(quillmoor PRIVATE ${VORBISFILE_STATIC_LIBRARY_DIRS} ${PNG_STATIC_LIBRARY_DIRS})
target_link_libraries(quillmoor PRIVATE ${VORBISFILE_STATIC_LIBRARIES} ${PNG_STATIC_LIBRARIES})

# The frame loop yields to the browser inside flip(); asyncify lets the
# game's loops (title, fade, play) stay as they are. Turning them inside out
# for emscripten_set_main_loop would put the browser into the shell's three
# loops; asyncify costs 380 KB of wasm instead (3.36 MB against 2.98 MB, 95 KB
# more gzipped). QM_WEB_ASYNCIFY=OFF builds without it, to measure that: the
# page links but cannot run.
option(QM_WEB_ASYNCIFY "Build the browser version with asyncify (OFF only to measure its cost)" ON)
if(QM_WEB_ASYNCIFY)
  set(QM_WEB_ASYNCIFY_OPTIONS -sASYNCIFY)
else()
  set(QM_WEB_ASYNCIFY_OPTIONS -sASYNCIFY=0 -sERROR_ON_UNDEFINED_SYMBOLS=0)
endif()
set(QM_WEB_LINK_OPTIONS
  ${QM_WEB_ASYNCIFY_OPTIONS}
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  # What SDL's audio asks of emscripten's JavaScript library (named in a file:
  # the names begin with a dollar sign, which make would take for its own).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/library_functions.json
)
target_link_options(quillmoor PRIVATE ${QM_WEB_LINK_OPTIONS})

configure_file(${CMAKE_CURRENT_LIST_DIR}/index.html ${PROJECT_BINARY_DIR}/index.html COPYONLY)
# The licences the page's footer links to, as text any web server serves.
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE-ART ${PROJECT_BINARY_DIR}/LICENSE-ART.txt COPYONLY)
