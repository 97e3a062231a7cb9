# Writes a compiled catalogue (.mo) into a C++ source as a byte array, so the
# programs carry their translations and need no installed locale.
# cmake -DINPUT=zh_CN.mo -DOUTPUT=ChineseCatalogue.cpp -DFUNCTION=ChineseCatalogueBytes -P EmbedCatalogue.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp" "// Made by the build from ${INPUT}; do not edit.
#include <cstdint>
#include <span>

namespace {
const uint8_t kBytes[${size} + 1] = {
${bytes}0};
}  // namespace

std::span<const uint8_t> ${FUNCTION}()
{
    return {kBytes, ${size}};
}
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
