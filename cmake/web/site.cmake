# Writes the deploy folder SITE: everything a web site needs to offer the page, and nothing
# else (no build files). The page's files and the player are copied in, the demo course is
# bundled below courses/demo/, the service worker is given the list of the site's files with
# the SHA-256 of each (so that it keeps exactly this version, and a new build is a new worker),
# and every file gets its precompressed copies beside it, NAME.br and NAME.gz, for a server
# that sends them by the browser's Accept-Encoding (scripts/serve-web.mjs does; so can nginx's
# brotli_static and gzip_static).
# Usage: cmake -DSITE=DIR -DPAGE="FILE;..." -DPLAYER="FILE;..." -DWORDS=FILE -DDEMO=DIR -DSW=FILE
#              -DBROTLI=PROGRAM -DGZIP=PROGRAM -DESBUILD=PROGRAM -P site.cmake
cmake_minimum_required(VERSION 3.25)

# Copies FILE into the folder DIR when it differs from the copy there; the page's scripts and
# style sheet go minified (their comments and blanks are for the reader of the sources, and a
# visit would pay for them on every first load).
function(site_copy file dir)
  get_filename_component(name "${file}" NAME)
  file(MAKE_DIRECTORY "${dir}")
  if(name MATCHES "\\.(js|css)$" AND NOT name MATCHES "^slate")
    site_minify("${file}" "${dir}/${name}")
  else()
    file(COPY_FILE "${file}" "${dir}/${name}" ONLY_IF_DIFFERENT)
  endif()
endfunction()

# Writes FILE minified by esbuild as TO (through a temporary file, and only when that changes TO).
function(site_minify file to)
  execute_process(COMMAND "${ESBUILD}" "${file}" --minify --log-level=warning "--outfile=${to}.min"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "esbuild could not minify ${file}")
  endif()
  file(COPY_FILE "${to}.min" "${to}" ONLY_IF_DIFFERENT)
  file(REMOVE "${to}.min")
endfunction()

# Writes the file FROM as TO with each of its lines MARKER replaced by TEXT, given in pairs
# after TO, only when that changes TO. A TEXT of SIZE:FILE puts FILE's size in bytes into the
# marker's content="", one of FILE:FILE replaces the marker's {} by the file's text. (The pairs
# are read by their argument numbers: a list would part a text at its semicolons.)
function(site_fill from to)
  file(READ "${from}" content)
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE 2 ${last} 2)
    math(EXPR j "${i} + 1")
    set(marker "${ARGV${i}}")
    set(text "${ARGV${j}}")
    string(FIND "${content}" "${marker}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${from} has no line '${marker}' for the build to fill")
    endif()
    if(text MATCHES "^SIZE:(.*)$")
      file(SIZE "${CMAKE_MATCH_1}" bytes)
      string(REPLACE "content=\"\"" "content=\"${bytes}\"" text "${marker}")
    elseif(text MATCHES "^FILE:(.*)$")
      file(READ "${CMAKE_MATCH_1}" inserted)
      string(STRIP "${inserted}" inserted)
      string(REPLACE "{}" "${inserted}" text "${marker}")
    endif()
    string(REPLACE "${marker}" "${text}" content "${content}")
  endforeach()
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
# The page is told the player's size, the whole of its loading line, and given its own words
# in every language (the JSON escapes every "<", so no text of it can end the element).
site_fill("${page}" "${SITE}/index.html"
  "<meta name=\"slate-player-bytes\" content=\"\">" "SIZE:${SITE}/slate.wasm"
  "<script type=\"application/json\" id=\"slate-words\">{}</script>" "FILE:${WORDS}")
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
site_fill("${SW}" "${SITE}.sw.js" "const kSite = {version: 'source', files: {}};"
          "const kSite = {version: '${version}', files: {\n${entries}}};")
site_minify("${SITE}.sw.js" "${SITE}/sw.js")

list(APPEND files sw.js)
foreach(name IN LISTS files)
  site_compress("${SITE}/${name}")
endforeach()
