# The layers include one another by the folder ("platform/Form.h"), so a library that had the
# source tree on its include path could reach any layer. Instead each library's include path
# holds a folder with a link to its own source folder only, and a library sees the folders of
# those it links: platform sees itself; ruler and settings see platform; dialogs sees ruler
# and platform; window sees them all. Including a higher layer fails to compile.
function(zv_include_scope target folder)
  set(scope ${PROJECT_BINARY_DIR}/include-scopes/${folder})
  if(NOT EXISTS ${scope}/${folder})
    file(MAKE_DIRECTORY ${scope})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${scope}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${scope})
endfunction()
