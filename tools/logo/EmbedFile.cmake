# morvel_embed_file(INPUT SYMBOL OUTPUT): writes OUTPUT, a C++ source that
# defines orvek::embedded::SYMBOL (the file's bytes) and SYMBOLSize. The
# source is rewritten whenever the input changes, at the next configure.
function(morvel_embed_file input symbol output)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${input})
    file(READ ${input} hex HEX)
    string(LENGTH "${hex}" length)
    math(EXPR size "${length} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " bytes "${bytes}")
    get_filename_component(name ${input} NAME)
    set(text "// Generated from ${name}; do not edit.\n#include <cstddef>\n\nnamespace orvek::embedded\n{\nextern const unsigned char ${symbol}[];\nextern const std::size_t ${symbol}Size;\nconst unsigned char ${symbol}[] = {\n    ${bytes}\n};\nconst std::size_t ${symbol}Size = ${size};\n}\n")
    if(EXISTS ${output})
        file(READ ${output} old)
    endif()
    if(NOT "${old}" STREQUAL "${text}")
        file(WRITE ${output} "${text}")
    endif()
endfunction()
