# Copies the files of the course folder FROM (not its subfolders) into the folder OUT and writes
# the folder's file list beside them (files.txt, one name a line), as the page fetches any
# course folder.
# Usage: cmake -DFROM=DIR -DOUT=DIR -P bundle_course.cmake
# Dot files (.gitattributes) are the repository's, not the course's.
file(GLOB FILES LIST_DIRECTORIES false "${FROM}/[^.]*")
list(SORT FILES)
file(MAKE_DIRECTORY "${OUT}")
set(names "")
foreach(f IN LISTS FILES)
  get_filename_component(name "${f}" NAME)
  file(COPY_FILE "${f}" "${OUT}/${name}" ONLY_IF_DIFFERENT)
  string(APPEND names "${name}\n")
endforeach()
# Written whole and renamed, so that a page never fetches half a list.
file(WRITE "${OUT}/files.txt.tmp" "${names}")
file(RENAME "${OUT}/files.txt.tmp" "${OUT}/files.txt")
