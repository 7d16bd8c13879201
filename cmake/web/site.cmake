# Writes the deploy folder SITE: everything a web site needs to offer the page, and nothing
# else (no build files). The page's modules are bundled into one script (page.js) and the
# modules it loads only when they are needed (LATER), the page's other files and the player are
# copied in, the demo course is bundled below courses/demo/, the service worker is given the
# list of the site's files with the SHA-256 of each (so that it keeps exactly this version, and
# a new build is a new worker) and the names of those it keeps only once the page has asked for
# them (LATER), and every file gets its precompressed copies beside it, NAME.br and NAME.gz,
# for a server that sends them by the browser's Accept-Encoding (scripts/serve-web.mjs does; so
# can nginx's brotli_static and gzip_static).
# Usage: cmake -DSITE=DIR -DPAGE="FILE;..." -DMODULES="FILE;..." -DLATER="NAME;..." -DPLAYER="FILE;..."
#              -DWORDS=FILE -DDEMO=DIR -DSW=FILE -DBROTLI=PROGRAM -DGZIP=PROGRAM -DESBUILD=PROGRAM
#              -P site.cmake
# PAGE: index.html and the style sheet; MODULES: the page's ES modules, page.js the one the page
# runs; LATER: the site's files that a visit fetches only when it needs them (the modules among
# them are the page's dynamic imports, each its own script).
cmake_minimum_required(VERSION 3.25)

# The bundle's entry: the module index.html runs.
set(kPageModule page.js)

# Copies FILE into the folder DIR when it differs from the copy there; scripts and style sheets
# go minified (their comments, blanks and long names are for the reader of the sources, and a
# visit would pay for them on every first load).
function(site_copy file dir)
  get_filename_component(name "${file}" NAME)
  file(MAKE_DIRECTORY "${dir}")
  if(name MATCHES "\\.(js|css)$")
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

# Bundles the page's modules into the folder DIR, minified: page.js with every module it
# imports, and each module of LATER that it imports only when needed as a script of its own
# (code that both need would go into a chunk of its own, which page.js imports). Sets `outputs`
# to the scripts' names and `preloads` to those page.js imports at once (besides itself).
function(site_bundle dir)
  set(stage "${SITE}.modules")
  file(REMOVE_RECURSE "${stage}")
  file(MAKE_DIRECTORY "${stage}/in")
  # The page's modules lie in two folders of the sources (web/, the speaker's); in one folder
  # each finds the others by its own import lines ('./speaker.js').
  foreach(module IN LISTS MODULES)
    get_filename_component(name "${module}" NAME)
    file(COPY_FILE "${module}" "${stage}/in/${name}")
  endforeach()
  set(entries "in/${kPageModule}")
  foreach(name IN LISTS LATER)
    if(name MATCHES "\\.js$")
      list(APPEND entries "in/${name}")
    endif()
  endforeach()
  execute_process(COMMAND "${ESBUILD}" ${entries} --bundle --splitting --format=esm --minify --log-level=warning
                          --outdir=out --metafile=meta.json
                  WORKING_DIRECTORY "${stage}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "esbuild could not bundle the page's modules")
  endif()
  file(READ "${stage}/meta.json" meta)
  string(JSON count LENGTH "${meta}" outputs)
  set(names "")
  set(static "")
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON output MEMBER "${meta}" outputs ${i})
    if(NOT output MATCHES "^out/([^/]+\\.js)$")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    list(APPEND names "${name}")
    file(COPY_FILE "${stage}/${output}" "${dir}/${name}" ONLY_IF_DIFFERENT)
    if(name STREQUAL kPageModule)
      string(JSON imports LENGTH "${meta}" outputs "${output}" imports)
      if(imports GREATER 0)
        math(EXPR last_import "${imports} - 1")
        foreach(j RANGE ${last_import})
          string(JSON kind GET "${meta}" outputs "${output}" imports ${j} kind)
          string(JSON path GET "${meta}" outputs "${output}" imports ${j} path)
          if(kind STREQUAL "import-statement" AND path MATCHES "^out/([^/]+)$")
            list(APPEND static "${CMAKE_MATCH_1}")
          endif()
        endforeach()
      endif()
    endif()
  endforeach()
  # A chunk of an earlier build is no file of this one.
  file(GLOB old_chunks "${dir}/chunk-*.js" "${dir}/chunk-*.js.br" "${dir}/chunk-*.js.gz")
  foreach(old IN LISTS old_chunks)
    get_filename_component(name "${old}" NAME)
    string(REGEX REPLACE "\\.(br|gz)$" "" name "${name}")
    if(NOT name IN_LIST names)
      file(REMOVE "${old}")
    endif()
  endforeach()
  file(REMOVE_RECURSE "${stage}")
  set(outputs "${names}" PARENT_SCOPE)
  set(preloads "${static}" PARENT_SCOPE)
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
site_bundle("${SITE}")
list(APPEND files ${outputs})
set(preload_links "<link rel=\"modulepreload\" href=\"${kPageModule}\">")
foreach(name IN LISTS preloads)
  string(APPEND preload_links "\n<link rel=\"modulepreload\" href=\"${name}\">")
endforeach()
# The page is told the player's size, the whole of its loading line, given its own words in
# every language (the JSON escapes every "<", so no text of it can end the element) and the
# bundle's chunks to load beside page.js, when it has any.
site_fill("${page}" "${SITE}/index.html"
  "<meta name=\"slate-player-bytes\" content=\"\">" "SIZE:${SITE}/slate.wasm"
  "<script type=\"application/json\" id=\"slate-words\">{}</script>" "FILE:${WORDS}"
  "<link rel=\"modulepreload\" href=\"${kPageModule}\">" "${preload_links}")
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
set(later "")
foreach(name IN LISTS LATER)
  if(NOT name IN_LIST files)
    message(FATAL_ERROR "${name}, which a visit fetches when it needs it, is no file of the site")
  endif()
  string(APPEND later "'${name}', ")
endforeach()
string(REGEX REPLACE ", $" "" later "${later}")
string(SHA256 version "${entries}${later}")
string(SUBSTRING "${version}" 0 16 version)
site_fill("${SW}" "${SITE}.sw.js" "const kSite = {version: 'source', files: {}, later: []};"
          "const kSite = {version: '${version}', files: {\n${entries}}, later: [${later}]};")
site_minify("${SITE}.sw.js" "${SITE}/sw.js")

list(APPEND files sw.js)
foreach(name IN LISTS files)
  site_compress("${SITE}/${name}")
endforeach()
