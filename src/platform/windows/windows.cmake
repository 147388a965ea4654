# The game for Windows: the same platform, world and shell, cross-built with
# mingw-w64 (tools/windows/toolchain.cmake) into one quillmoor.exe that needs
# no DLL of ours: SDL2, SDL2_mixer, libpng, zlib, libogg and libvorbis come
# from tools/windows/build_deps.sh as static libraries, found through
# pkg-config like the desktop's, and the C and C++ runtimes are linked in too.
# The exe carries the icon and a version resource (quillmoor.rc.in).
enable_language(RC)
# The build's own paths stay out of the exe, so that every machine builds the
# same bytes.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
# The libraries are static, so each brings the libraries it uses itself (the
# pkg-config files' private ones: Windows' own, and vorbis and ogg under
# vorbisfile). SDL2main is left out: the game's own main() is the entry point
# on Windows as elsewhere.
foreach(package SDL2 SDL2_MIXER PNG VORBISFILE)
  set(libraries ${${package}_STATIC_LIBRARIES})
  list(REMOVE_ITEM libraries SDL2main)
  set_target_properties(PkgConfig::${package} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${libraries}"
    INTERFACE_LINK_DIRECTORIES "${${package}_STATIC_LIBRARY_DIRS}")
endforeach()

foreach(room src/platform src/world src/shell)
  add_subdirectory(${room})
endforeach()

target_link_options(quillmoor PRIVATE
  -static     # the C, C++ and threads runtimes inside the exe
  -mwindows   # a windowed program: no console opens beside it
  -s          # no symbols or debugging information
  # Address space layout randomisation (above 4 GB too), data execution
  # prevention, and no link time in the header.
  -Wl,--dynamicbase,--high-entropy-va,--nxcompat,--no-insert-timestamp)

# The icon Explorer shows and the version Windows reports, from the project's version.
set(QM_WINDOWS_ICON ${PROJECT_SOURCE_DIR}/packaging/windows/quillmoor.ico)
configure_file(${CMAKE_CURRENT_LIST_DIR}/quillmoor.rc.in ${PROJECT_BINARY_DIR}/quillmoor.rc @ONLY)
set_source_files_properties(${PROJECT_BINARY_DIR}/quillmoor.rc PROPERTIES OBJECT_DEPENDS ${QM_WINDOWS_ICON})
target_sources(quillmoor PRIVATE ${PROJECT_BINARY_DIR}/quillmoor.rc)
