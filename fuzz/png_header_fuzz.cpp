// libFuzzer: the picture-size check takes any bytes, and a size it accepts is a real one.
#include <cstddef>
#include <cstdint>

#include "ui/png_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ui::PngSize r = ui::png_size({data, size});
    if (r.ok && (r.width < 1 || r.height < 1 || r.width > 0x7FFFFFFF || r.height > 0x7FFFFFFF)) {
        __builtin_trap();
    }
    if (r.ok != r.error.empty()) __builtin_trap();
    return 0;
}
