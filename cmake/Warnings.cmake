# Our own targets build without warnings; CI turns them into errors, so the
# tree stays clean without slowing a developer's build.
option(CORVALE_WERROR "Treat warnings in our code as errors" OFF)

function(corvale_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(CORVALE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
