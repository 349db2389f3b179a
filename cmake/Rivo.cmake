# Shared build settings for every target of the project.

# Exact float behaviour: a seeded battle must give the same numbers on every build.
set(RIVO_WARNINGS -Wall -Wextra)
set(RIVO_FLOAT_FLAGS -ffp-contract=off -fno-fast-math)

if(RIVO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(RIVO_FUZZ)
  # Coverage for the fuzzer everywhere; only the fuzz targets link its main. Clang 14 cannot emit
  # its indirect-call type check together with the coverage in coroutine frames ("cannot represent
  # a difference across sections"), so that one check of the undefined-behaviour set is left out.
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()

function(rivo_target_defaults target)
  target_compile_options(${target} PRIVATE ${RIVO_WARNINGS} ${RIVO_FLOAT_FLAGS})
endfunction()

# Collects the .cpp files under the given folders (relative to the source root).
function(rivo_glob_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND files ${found})
  endforeach()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()
