# Writes the deploy folder SITE: everything a web site needs to offer the page, and nothing
# else (no build files). The page's files and the player are copied in, the demo course is
# bundled below courses/demo/, the service worker is given the list of the site's files with
# the SHA-256 of each (so that it keeps exactly this version, and a new build is a new worker),
# and every file gets its precompressed copies beside it, NAME.br and NAME.gz, for a server
# that sends them by the browser's Accept-Encoding (scripts/serve-web.mjs does; so can nginx's
# brotli_static and gzip_static).
# Usage: cmake -DSITE=DIR -DPAGE="FILE;..." -DPLAYER="FILE;..." -DDEMO=DIR -DSW=FILE
#              -DBROTLI=PROGRAM -DGZIP=PROGRAM -P site.cmake
cmake_minimum_required(VERSION 3.25)

# Copies FILE into the folder DIR when it differs from the copy there.
function(site_copy file dir)
  get_filename_component(name "${file}" NAME)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${file}" "${dir}/${name}" ONLY_IF_DIFFERENT)
endfunction()

# Writes the file FROM as TO with its line MARKER replaced by TEXT (or, with SIZE FILE, by the
# marker with FILE's size in bytes as its content=""), only when that changes TO.
function(site_fill from to marker text)
  file(READ "${from}" content)
  string(FIND "${content}" "${marker}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${from} has no line '${marker}' for the build to fill")
  endif()
  if(text STREQUAL "SIZE")
    file(SIZE "${ARGV4}" bytes)
    string(REPLACE "content=\"\"" "content=\"${bytes}\"" text "${marker}")
  endif()
  string(REPLACE "${marker}" "${text}" content "${content}")
  file(WRITE "${to}.tmp" "${content}")
  file(COPY_FILE "${to}.tmp" "${to}" ONLY_IF_DIFFERENT)
  file(REMOVE "${to}.tmp")
endfunction()

# Writes the precompressed copies of FILE beside it when they are missing or older than it.
# Both are written to a temporary name and renamed, so that a server never sends half a copy.
function(site_compress file)
  if(NOT EXISTS "${file}.br" OR "${file}" IS_NEWER_THAN "${file}.br")
    execute_process(COMMAND "${BROTLI}" --quality=11 --force --output=${file}.br.tmp "${file}"
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "brotli could not compress ${file}")
    endif()
    file(RENAME "${file}.br.tmp" "${file}.br")
  endif()
  if(NOT EXISTS "${file}.gz" OR "${file}" IS_NEWER_THAN "${file}.gz")
    # -n: no name or time inside, so that the same file always gives the same copy.
    execute_process(COMMAND "${GZIP}" -9 -n -c "${file}" OUTPUT_FILE "${file}.gz.tmp" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "gzip could not compress ${file}")
    endif()
    file(RENAME "${file}.gz.tmp" "${file}.gz")
  endif()
endfunction()

# The site's files as the worker names them: relative to the site, '/' between folders.
set(files "")
file(MAKE_DIRECTORY "${SITE}")
foreach(file IN LISTS PAGE PLAYER)
  get_filename_component(name "${file}" NAME)
  list(APPEND files "${name}")
  if(name STREQUAL "index.html")
    set(page "${file}")
  else()
    site_copy("${file}" "${SITE}")
  endif()
endforeach()
# The page is told the player's size, the whole of its loading line.
site_fill("${page}" "${SITE}/index.html" "<meta name=\"slate-player-bytes\" content=\"\">" SIZE "${SITE}/slate.wasm")
execute_process(COMMAND "${CMAKE_COMMAND}" "-DFROM=${DEMO}" "-DOUT=${SITE}/courses/demo"
                -P "${CMAKE_CURRENT_LIST_DIR}/bundle_course.cmake" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the demo course could not be bundled")
endif()
file(STRINGS "${SITE}/courses/demo/files.txt" demo_files)
list(APPEND files courses/demo/files.txt)
foreach(name IN LISTS demo_files)
  list(APPEND files "courses/demo/${name}")
endforeach()
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(entries "")
foreach(name IN LISTS files)
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND entries "  '${name}': '${hash}',\n")
endforeach()
string(SHA256 version "${entries}")
string(SUBSTRING "${version}" 0 16 version)
site_fill("${SW}" "${SITE}/sw.js" "const kSite = {version: 'source', files: {}};"
          "const kSite = {version: '${version}', files: {\n${entries}}};")

list(APPEND files sw.js)
foreach(name IN LISTS files)
  site_compress("${SITE}/${name}")
endforeach()
